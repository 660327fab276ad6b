/*
 * Checks that a waypoint's data check gives an empty message for a usable node and some message
 * for one where a car would be stuck. Each table row gets a fresh waypoint with its own
 * successors, end mark and tag. A node leading to itself is tried separately, because it has to
 * exist before it can be its own successor.
 */
#include "game/traffic/Waypoint.h"

#include "engine/core/World.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(WaypointTest, DataCheckRefusesWhatWouldStrandACar) {
    FreshApplication();
    World world;
    auto node = [&](const char* name, const char* tag = "Node") {
        GameObject& go = world.CreateObject(name);
        go.SetTag(tag);
        return &go.AddComponent<Waypoint>();
    };
    Waypoint* next = node("Next");
    GameObject& stranger = world.CreateObject("Stranger");
    // This one has the Waypoint component and lacks only the tag, while the stranger above has no
    // component.
    Waypoint* untaggedNext = node("UntaggedNext", "Untagged");
    // A bad row differs from a good one in a single respect. The missing successor stands beside a
    // valid one, so one good way out does not excuse a null entry.
    struct Case {
        const char* what;
        std::vector<Ref<GameObject>> successors;
        bool tripEnd;
        const char* tag;
        bool ok;
    } cases[] = {
        {"leads on", {&next->gameObject()}, false, "Node", true},
        {"marked end", {}, true, "Node", true},
        {"unmarked dead end", {}, false, "Node", false},
        {"missing successor", {&next->gameObject(), nullptr}, false, "Node", false},
        {"successor without waypoint", {&stranger}, false, "Node", false},
        {"successor not tagged", {&untaggedNext->gameObject()}, false, "Node", false},
        {"not tagged itself", {&next->gameObject()}, false, "Untagged", false},
    };
    for (const Case& c : cases) {
        Waypoint* w = node("Here", c.tag);
        w->possibleNodes = c.successors;
        w->tripEnd = c.tripEnd;
        EXPECT_EQ(w->CheckData().empty(), c.ok) << c.what << ": " << w->CheckData();
    }
    Waypoint* self = node("Self");
    self->possibleNodes = {&self->gameObject()};
    EXPECT_FALSE(self->CheckData().empty());
    FreshApplication();
}

} // namespace
} // namespace furrow::testing
