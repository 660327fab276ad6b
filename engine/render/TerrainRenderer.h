#pragma once
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace furrow {

class Mesh;

// Draws a height grid as flat-shaded triangles coloured by slope and
// height. With a Terrain on the same object it draws that terrain's grid;
// otherwise heights holds resolution x resolution samples in 0..1, row by
// row along +Z, scaled by size.y, over size.x by size.z from the object's
// position. The grid is drawn in square chunks, each with its own bounds so
// the camera leaves out those it does not see, and each coarser further
// away: every cell up to detailDistance from the camera, every other one up
// to twice that, every fourth beyond (an orthographic view, such as a map,
// draws all of it in full: its scale is the same near and far). A skirt hangs from each chunk's edges
// so neighbours of different detail meet without gaps.
class TerrainRenderer : public Renderer {
public:
    std::vector<float> heights;
    int resolution = 0;
    Vector3 size{100, 10, 100};
    Color grassColor = Color::Hex(0x5f8a3f);
    Color dryGrassColor = Color::Hex(0xa3a05a);
    Color dirtColor = Color::Hex(0x9a7b55);
    Color rockColor = Color::Hex(0x8a8580);
    // How much neighbouring triangles differ in shade.
    float colorVariation = 0.06f;
    // Metres from the camera drawn at full detail, at medium graphics quality.
    float detailDistance = 120;

    static constexpr int kChunkCells = 16;
    static constexpr int kLevels = 3;

    template <class V> void Fields(V& v) {
        RendererFields(v);
        v("heights", heights);
        v("resolution", resolution);
        v("size", size);
        v("grassColor", grassColor);
        v("dryGrassColor", dryGrassColor);
        v("dirtColor", dirtColor);
        v("rockColor", rockColor);
        v("colorVariation", colorVariation);
        v("detailDistance", detailDistance);
    }

    void SetHeights(int resolution, std::vector<float> samples);
    // World height of the surface below a point (bilinear over the grid).
    float SampleHeight(Vector3 worldPosition) const;
    // The chunks as they are drawn, rebuilt when the heights or colours
    // change; their meshes are placed at the object's position.
    int chunkCount();
    // Level 0 is every cell, each level on half as many cells a side.
    Mesh* ChunkMesh(int chunk, int level);
    // The level a camera at eye draws the chunk at, with full detail up to
    // detail metres (detailDistance at the graphics quality in force).
    int LevelFor(int chunk, Vector3 eye, float detail) const;
    void Collect(const Camera& camera, DrawList& out) override;

private:
    struct Chunk {
        int x0, z0, x1, z1; // sample range
        Vector3 min, max;   // bounds about the object's position
        std::shared_ptr<Mesh> levels[kLevels];
    };
    void Refresh();
    void Rebuild();
    void BuildChunk(Chunk& chunk, int level) const;
    Color TriangleColor(Vector3 a, Vector3 b, Vector3 c, int x, int z, int half) const;
    float At(int x, int z) const;
    std::vector<Chunk> chunks_;
    bool built_ = false;
    std::vector<float> builtHeights_;
    std::vector<Color> builtColors_;
    int builtResolution_ = -1;
    Vector3 builtSize_;
    float builtVariation_ = -1;
    unsigned terrainVersion_ = ~0u;
};

} // namespace furrow
