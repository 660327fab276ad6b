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
// position.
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
    }

    void SetHeights(int resolution, std::vector<float> samples);
    // World height of the surface below a point (bilinear over the grid).
    float SampleHeight(Vector3 worldPosition) const;
    // The mesh as it is drawn, rebuilt when the heights or colours change.
    Mesh* terrainMesh();
    void Collect(const Camera& camera, DrawList& out) override;

private:
    void Rebuild();
    float At(int x, int z) const;
    std::shared_ptr<Mesh> mesh_;
    std::vector<float> builtHeights_;
    std::vector<Color> builtColors_;
    int builtResolution_ = -1;
    Vector3 builtSize_;
    float builtVariation_ = -1;
    unsigned terrainVersion_ = ~0u;
};

} // namespace furrow
