/*
 * Builds a small menu from JSON and clicks its button, showing that the type, field and operation
 * names in scene data reach the live components. Types are registered first, then the loader makes
 * the object tree, and the button's onClickCalls entry leads to CallLog::Note on the Manager
 * object. The notes kept there are the evidence: one click by operation name and one by touch must
 * each add "start".
 */
#include "CallLog.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// A menu as a designer writes it: the component and field names are the
// ones scene files use.
const char* kMenu = R"({"objects": [
  {"name": "Manager", "components": [{"type": "CallLog"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem", "dragThreshold": 12}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                     "matchWidthOrHeight": 1, "sortingOrder": 2}],
   "children": [
     {"name": "Start", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
         "anchoredPosition": [0, 100], "sizeDelta": [300, 90]},
        {"type": "Image", "sprite": "button_green", "color": "#ffffffff"},
        {"type": "Button", "interactable": true, "targetGraphic": "Canvas/Start",
         "pressedColor": [0.5, 0.5, 0.5, 1],
         "onClickCalls": [{"target": "Manager", "component": "CallLog", "operation": "Note",
                           "args": ["start"]}]}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Text", "text": "Пуск", "fontSize": 32, "alignment": 4, "bestFit": true,
            "minSize": 14, "maxSize": 40, "color": [1, 1, 1, 0.8]}]}]}]}]})";

TEST(SceneData, MenuBuildsAndItsButtonClicks) {
    RegisterUiTypes();
    // The JSON names this type both as a component to create and as the target of the call, so it
    // must be registered under exactly this name before the scene loads.
    ComponentRegistry::Register<CallLog>("CallLog");
    Log::ResetClassState();
    Input::ResetClassState();
    // The canvas matches height only, so its scale is 1080 / 720 = 1.5 pixels a unit. A screen of
    // the reference size would give 1 and hide a missing conversion.
    Canvas::SetScreenSize({1920, 1080});
    World world;
    // The builder ignores the scene name it is asked for and supplies the same JSON. A failure
    // travels back through error, which the load check prints.
    world.SetSceneBuilder([](World& w, Scene& scene, std::string& error) {
        return SceneFile::BuildJson(w, scene, Json::parse(kMenu), "menu", error);
    });
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("menu", &error)) << error;
    world.Frame(1.0 / 60);

    GameObject* start = world.Find("Canvas/Start");
    ASSERT_NE(start, nullptr);
    auto* button = start->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The data names the target graphic by its path, "Canvas/Start", so this also shows that the
    // path was resolved to the Image on that object.
    EXPECT_EQ(button->image()->sprite, "button_green");
    auto* label = world.Find("Canvas/Start/Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->color.a, 0.8f);
    EXPECT_EQ(EventSystem::current()->dragThreshold, 12);
    auto* log = world.Find("Manager")->GetComponent<CallLog>();

    // As the runner clicks: by component and operation name.
    InvokeOperation(*start->GetComponent("Button"), "Click", Json::array());
    EXPECT_EQ(log->notes, (std::vector<std::string>{"start"}));

    // As a finger does: 1.5 pixels a unit, the button 100 units up from the bottom centre.
    Input::TouchDown(0, {960, 150});
    // Press and lift get a frame each, so the event system sees the finger down before it goes up.
    // Both are at the same point, so the drag threshold of 12 is not reached.
    world.Frame(1.0 / 60);
    Input::TouchUp(0, {960, 150});
    world.Frame(1.0 / 60);
    // The log is not cleared between the clicks, so exactly one more entry shows that a tap fires
    // the button once.
    EXPECT_EQ(log->notes, (std::vector<std::string>{"start", "start"}));
    Input::ResetClassState();
    // The screen size is shared by the whole program, so it is set to 1280x720 again for tests
    // that run later.
    Canvas::SetScreenSize({1280, 720});
}

} // namespace
} // namespace furrow::testing
