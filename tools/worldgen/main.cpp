// Writes the farm's generated templates (terrain, roads, fields, fences,
// town, trees) from the map plan:
//   furrow_worldgen DIR           write them into DIR (assets/templates)
//   furrow_worldgen --check DIR   fail when a file in DIR differs from what would be written
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Terrain.h"
#include "tools/worldgen/Layout.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace furrow;
using namespace furrow::worldgen;

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

int main(int argc, char** argv) {
    bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: furrow_worldgen [--check] DIR\n";
        return 2;
    }
    std::filesystem::path dir = argv[argc - 1];
    const MapPlan plan = MapPlan::Farm();

    // The engine's own terrain gives the noise and, once levelled, the
    // surface everything is placed on, exactly as the game samples it.
    World world;
    GameObject& go = world.CreateObject("Terrain");
    go.transform().SetPosition({-plan.size * 0.5f, 0, -plan.size * 0.5f});
    Terrain& terrain = go.AddComponent<Terrain>();
    terrain.SetResolution(plan.resolution);
    terrain.SetSize({plan.size, plan.size});
    terrain.SetNoise(plan.noise);
    Relief relief(plan, terrain.heights());
    std::vector<float> grid;
    for (float h : relief.heights())
        grid.push_back(std::round(h / plan.heightScale * 1e4f) / 1e4f);
    terrain.SetHeightScale(plan.heightScale);
    terrain.SetHeights(std::move(grid));

    Layout layout(relief, terrain);
    int stale = 0;
    for (const TemplateFile& f : layout.Files()) {
        std::filesystem::path file = dir / (f.name + ".json");
        std::string text = f.Text();
        if (check) {
            if (ReadAll(file) != text) {
                std::cerr << file.string() << " is out of date: run furrow_worldgen " << dir.string() << "\n";
                ++stale;
            }
            continue;
        }
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) {
            std::cerr << file.string() << ": cannot write\n";
            return 1;
        }
    }
    if (!check) std::cout << layout.Report();
    return stale ? 1 : 0;
}
