#pragma once
#include "engine/core/World.h"

namespace furrow {
class Camera;
}

namespace furrow::testing {

struct RenderTestSceneCounts {
    int buildings = 20;
    int vehicles = 6;
    // Plants stand in a square grid: plantsPerRow squared of them.
    int plantsPerRow = 40;
};

// A small farm: rolling terrain, a wheat field, barns, silos and houses,
// tractors, a warm sun, sky and fog. Returns the main camera, which looks
// at the field from the south-west.
Camera& BuildRenderTestScene(World& world, const RenderTestSceneCounts& counts = {});

} // namespace furrow::testing
