/*
 * Tests the layer rules twice over: first on a small invented tree, where each kind of breach is
 * added to a sound set of includes, and then on the real source tree. The invented cases show that
 * LayerViolations does report what it should, which gives meaning to the silence expected from the
 * real tree. The last test reads its facts from disk and needs the source folder and the links
 * file, both given by macros.
 */
#include "tests/layers/IncludeLayers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow::testing {
namespace {

const std::filesystem::path kRoot = FURROW_SOURCE_DIR;

// A small tree: core links math and render core; the game's fields and
// missions link the profile and gameflow, gameflow links both and the top
// links every folder; fields and gameflow may include each other.
Layers SmallLayers() {
    Layers layers;
    // The game folders link each other in a circle, so looking up their reach also shows that the
    // walk ends. Math and the profile have no entry, which counts as linking nothing.
    layers.links = {
        {"furrow_core", {"furrow_math"}},
        {"furrow_render", {"furrow_core"}},
        {"furrow_game_fields", {"furrow_game_profile", "furrow_game_gameflow", "furrow_game_missions"}},
        {"furrow_game_missions", {"furrow_game_profile", "furrow_game_gameflow", "furrow_game_fields"}},
        {"furrow_game_gameflow", {"furrow_game_fields", "furrow_game_missions"}},
        {"furrow_game", {"furrow_game_fields", "furrow_game_missions", "furrow_game_gameflow"}}};
    layers.listedPairs = {{"fields", "gameflow"}};
    return layers;
}

// Fields and gameflow include each other here because the small tree lists them as a pair; with
// either line gone, that listing would be reported as outdated.
const std::vector<IncludeLine> kSound = {
    {"engine/render/Mesh.cpp", "engine/math/Vector3.h"}, // through core
    {"engine/core/World.cpp", "engine/core/Scene.h"},
    {"game/fields/Field.cpp", "game/gameflow/GameManager.h"},
    {"game/gameflow/GameManager.cpp", "game/fields/FieldsController.h"},
    {"game/missions/Task.h", "game/profile/CarType.h"},
    {"game/GameTypes.cpp", "game/fields/Field.h"},
};

// Looks for part of a message, so the cases need not repeat whole sentences.
bool Mentions(const std::vector<std::string>& found, const std::string& words) {
    return std::any_of(found.begin(), found.end(),
                       [&](const std::string& line) { return line.find(words) != std::string::npos; });
}

TEST(IncludeLayers, TheSmallTreeIsSound) {
    // Compared with an empty list instead of asking for empty(), so a failure prints the messages.
    EXPECT_EQ(LayerViolations(kSound, SmallLayers()), std::vector<std::string>{});
}

TEST(IncludeLayers, EachBreachOfTheLayersIsReported) {
    struct Case {
        IncludeLine line;
        const char* reported;
    };
    // The first two breach the ban on reaching into the game, the next three lack a link, and the
    // last is an unlisted mutual include. Core and render show that direction counts: render links
    // core, but core may not include render.
    const Case cases[] = {
        {{"engine/core/World.cpp", "game/gameflow/GameManager.h"}, "never reach into the game"},
        {{"nrbf/Reader.cpp", "app/Session.h"}, "never reach into the game"},
        {{"engine/core/World.cpp", "engine/render/Mesh.h"}, "furrow_core does not link furrow_render"},
        {{"engine/math/Vector3.h", "engine/core/Object.h"}, "furrow_math does not link furrow_core"},
        {{"game/profile/PlayerData.cpp", "game/fields/Field.h"}, "does not link furrow_game_fields"},
        {{"game/missions/Timer.cpp", "game/fields/Field.h"},
         "game/fields and game/missions include each other"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one breach cannot show up in the results of another.
        std::vector<IncludeLine> lines = kSound;
        lines.push_back(c.line);
        // A mutual include takes two lines, and the sound set has none from fields to missions, so
        // the opposite direction is added for this case.
        if (c.line.file == "game/missions/Timer.cpp")
            lines.push_back({"game/fields/Field.cpp", "game/missions/Task.h"});
        const auto found = LayerViolations(lines, SmallLayers());
        EXPECT_TRUE(Mentions(found, c.reported)) << c.line.file << " -> " << c.line.included;
    }
}

TEST(IncludeLayers, AListedPairThatNoLongerIncludesEachOtherIsReported) {
    Layers layers = SmallLayers();
    // Written in sorted order, as Layers requires. The sound set has no include between these two
    // folders in either direction, so the listing has nothing to stand on.
    layers.listedPairs.insert({"gameflow", "missions"});
    EXPECT_TRUE(Mentions(LayerViolations(kSound, layers), "lists gameflow <-> missions"));
}

TEST(IncludeLayers, TheSourceTreeKeepsItsLayers) {
    Layers layers{ReadLinks(FURROW_LINKS_FILE), ReadListedPairs(kRoot / "game/README.md")};
    // These checks guard against a hollow pass: with an unreadable links file, table or tree there
    // would be little or nothing to compare. A known entry is looked for in each of the three.
    ASSERT_TRUE(layers.links.contains("furrow_core"));
    ASSERT_TRUE(layers.links.contains("furrow_game_profile"));
    ASSERT_FALSE(layers.listedPairs.empty()) << "the README table of folder pairs was not read";
    const auto includes = ReadIncludes(kRoot);
    ASSERT_TRUE(std::any_of(includes.begin(), includes.end(),
                            [](const IncludeLine& l) { return l.file == "game/profile/PlayerData.cpp"; }));
    // One failure per message, so a single run names each breach.
    for (const std::string& line : LayerViolations(includes, layers))
        ADD_FAILURE() << line;
}

} // namespace
} // namespace furrow::testing
