/*
 * Checks the data record of a mission: how its description is turned into display text, when it
 * has a target zone, and how it is read from scene JSON with references to other objects. The same
 * record carries a set of scene objects to switch on or off, whose handling of empty and destroyed
 * entries is tested separately.
 */
#include "game/missions/Task.h"

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "game/missions/TaskController.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(Task, DescriptionLineBreaks) {
    // In the raw strings a backslash and an n are two characters, and that pair becomes one line
    // break. With two backslashes before the n, the second pairs with the n and the first stays. A
    // lone backslash and other pairs such as \t are left as written.
    const std::pair<std::string, std::string> cases[] = {
        {R"(Harvest the field\nthen sell)", "Harvest the field\nthen sell"},
        {R"(\n\n)", "\n\n"},
        {R"(ends with \)", R"(ends with \)"},
        {R"(a \\n b)", "a \\\n b"},
        {R"(no breaks \t here)", R"(no breaks \t here)"},
        {"", ""},
    };
    for (const auto& [written, shown] : cases) {
        Task t;
        t.description = written;
        EXPECT_EQ(t.DisplayDescription(), shown) << written;
    }
}

TEST(Task, TargetZoneNeedsAPositionAndARadius) {
    World world;
    Transform& point = world.CreateObject("Goal").transform();
    struct Case {
        bool placed;
        float radius;
        bool zone;
    } cases[] = {{true, 0, false}, {true, 12, true}, {false, 12, false}, {true, -3, false}};
    for (const Case& c : cases) {
        Task t;
        t.position.reset(c.placed ? &point : nullptr);
        t.radius = c.radius;
        EXPECT_EQ(t.HasTargetZone(), c.zone) << c.placed << " " << c.radius;
    }
}

TEST(Task, ReadsFromSceneDataWithReferences) {
    // The scene data names component types by string, so the type has to be registered before the
    // scene is loaded.
    ComponentRegistry::Register<TaskController>("TaskController");
    World world;
    world.SetSceneBuilder([](World& w, Scene& s, std::string& error) {
        return SceneFile::BuildJson(w, s, Json::parse(R"({"objects": [
            {"name": "Goal"}, {"name": "Start"}, {"name": "Gate", "active": false},
            {"name": "TaskController", "components": [{"type": "TaskController", "tasks": [{},
              {"position": "Goal", "radius": 15, "reward": 200, "special_name": "milk",
               "description": "Sell\\nmilk", "startPosition": "Start", "carType": 3,
               "actionRequired": 9, "quantityActionRequired": 2,
               "setObjectsActiveForTask": {"objects": ["Gate"]}}]}]}]})"),
                                    "test", error);
    });
    ASSERT_TRUE(world.LoadSceneNow("game"));
    auto* controller = world.FindObjectOfType<TaskController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->tasks.size(), 2u);
    const Task& t = controller->tasks[1];
    EXPECT_EQ(t.position.get(), &world.Find("Goal")->transform());
    EXPECT_EQ(t.startPosition.get(), &world.Find("Start")->transform());
    // The scene stores enum values as plain numbers, here 3 for the car and 9 for the action, so
    // renumbering either enum would change the meaning of existing scenes.
    EXPECT_EQ(t.carType, CarType::MilkTruck);
    EXPECT_EQ(t.actionRequired, ItemType::SoldMilk);
    EXPECT_EQ(t.quantityActionRequired, 2);
    EXPECT_EQ(t.DisplayDescription(), "Sell\nmilk");
    EXPECT_TRUE(t.HasTargetZone());
    ASSERT_EQ(t.setObjectsActiveForTask.objects.size(), 1u);
    t.setObjectsActiveForTask.SetActive(true);
    EXPECT_NE(world.Find("Gate"), nullptr);
    EXPECT_FALSE(controller->tasks[0].HasTargetZone());
}

TEST(ObjectSet, SwitchesListedObjectsAndSkipsMissingOnes) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    GameObject& gone = world.CreateObject("Gone");
    ObjectSet set;
    set.objects = {&a, nullptr, &gone, &b};
    // The set still lists this object after its destruction and has to notice that itself. B
    // stands behind both missing entries, so stopping at the first gap would leave it unswitched.
    world.Destroy(&gone);
    world.Frame(0.02);
    set.SetActive(false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    set.SetActive(true);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    ObjectSet{}.SetActive(false);
}

} // namespace
} // namespace furrow::testing
