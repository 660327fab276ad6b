#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace furrow {

// Parameters of the generated relief used when no heights are given:
// octaves of Perlin noise, so that a scene can ask for gentle hills.
struct TerrainNoise {
    int seed = 0;
    float frequency = 0.01f; // waves per metre of the first octave
    int octaves = 3;
    float persistence = 0.5f; // amplitude kept per octave
    float lacunarity = 2;     // frequency gained per octave
    Vector2 offset;

    template <class V> void Fields(V& v) {
        v("seed", seed);
        v("frequency", frequency);
        v("octaves", octaves);
        v("persistence", persistence);
        v("lacunarity", lacunarity);
        v("offset", offset);
    }
    bool operator==(const TerrainNoise&) const = default;
};

// A height grid of resolution x resolution points spread over size metres
// (x along X, y along Z) from the object's position, which is its corner.
// Heights are 0..1 times heightScale; row z of the grid starts at index
// z * resolution. Between points the surface is two triangles per cell,
// split along the diagonal from (x+1, z) to (x, z+1), as the collider is.
class Terrain : public Component {
public:
    int resolution() const;
    Vector2 size() const { return size_; }
    float heightScale() const { return heightScale_; }
    // Metres between neighbouring points along X and Z.
    Vector2 cellSize() const;
    // The 0..1 heights in use, given or generated.
    const std::vector<float>& heights() const;
    // The same in metres above the object.
    const std::vector<float>& heightsInMetres() const;
    float minHeight() const;
    float maxHeight() const;
    // Counts changes of the grid, for whoever draws or collides with it.
    unsigned version() const;

    float HeightAt(int x, int z) const;
    Vector3 NormalAt(int x, int z) const;
    // Height of the surface under a world position, in metres above the
    // terrain object's position; edges are clamped.
    float SampleHeight(Vector3 worldPosition) const;
    // Normal of the surface triangle under a world position.
    Vector3 SampleNormal(Vector3 worldPosition) const;

    void SetResolution(int resolution);
    void SetSize(Vector2 size);
    void SetHeightScale(float scale);
    // resolution * resolution values in 0..1; empty means generated.
    void SetHeights(std::vector<float> heights);
    void SetNoise(const TerrainNoise& noise);

    template <class V> void Fields(V& v) {
        v("resolution", resolution_);
        v("size", size_);
        v("heightScale", heightScale_);
        v("heights", heights_);
        v("noise", noise_);
    }

private:
    struct Built {
        int resolution = -1;
        Vector2 size;
        float heightScale = 0;
        std::size_t count = 0;
        unsigned edits = 0;
        TerrainNoise noise;
        bool operator==(const Built&) const = default;
    };
    Built Wanted() const;
    // Brings the derived grid up to date with the fields.
    void Refresh() const;
    void Generate(int n) const;
    // Grid coordinates (in cells) of a world position.
    Vector2 ToGrid(Vector3 worldPosition) const;

    int resolution_ = 129;
    Vector2 size_{256, 256};
    float heightScale_ = 10;
    std::vector<float> heights_;
    TerrainNoise noise_;
    unsigned edits_ = 0;

    mutable Built built_;
    mutable std::vector<float> values_;
    mutable std::vector<float> metres_;
    mutable float min_ = 0, max_ = 0;
    mutable unsigned version_ = 0;
};

} // namespace furrow
