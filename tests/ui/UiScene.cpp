/*
 * Builds the scene that UI tests share and plays a finger on it. SetUp makes the canvas and event
 * system, Element adds rectangles under a given parent, and the finger helpers pass a touch to
 * Input and then run a frame so that the world can respond before the test looks.
 */
#include "UiScene.h"

#include "engine/core/ClassState.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTypes.h"

namespace furrow::testing {

void UiScene::SetUp() {
    RegisterUiTypes();
    // Class-wide state outlives a test, so it is cleared before the objects are made and again in
    // TearDown.
    ClassState::ResetAll();
    Log::SetEcho(false);
    GameObject& c = world.CreateObject("Canvas");
    canvas = &c.AddComponent<Canvas>();
    events = &world.CreateObject("EventSystem").AddComponent<EventSystem>();
    Frame();
}

void UiScene::TearDown() { ClassState::ResetAll(); }

GameObject& UiScene::Element(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                             Anchors anchors, bool image) {
    GameObject& go = world.CreateObject(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = anchors.min;
    rt.anchorMax = anchors.max;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    if (image) go.AddComponent<Image>();
    return go;
}

void UiScene::Press(Vector2 at, int finger) {
    Input::TouchDown(finger, at);
    Frame();
}

void UiScene::Move(Vector2 to, int finger) {
    Input::TouchMove(finger, to);
    Frame();
}

void UiScene::Lift(Vector2 at, int finger) {
    Input::TouchUp(finger, at);
    Frame();
}

// A tap takes two frames, one with the finger down and one with it lifted at the same point.
void UiScene::Tap(Vector2 at, int finger) {
    Press(at, finger);
    Lift(at, finger);
}

} // namespace furrow::testing
