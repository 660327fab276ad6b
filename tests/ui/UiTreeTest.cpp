#include "engine/ui/UiTree.h"
#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

class Hover : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    void OnPointerEnter(const PointerEventData&) override { ++enters; }
    void OnPointerExit(const PointerEventData&) override { ++exits; }
    int enters = 0, exits = 0;
};

class UiTreeTest : public UiScene {
protected:
    UiSystem& ui() { return world.Get<UiSystem>(); }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const UiElement& e : UiTree::Of(world).elements)
            out.push_back(e.object->name());
        return out;
    }
};

TEST_F(UiTreeTest, CanvasesJoinTheTreeWhileTheyAreOnInSortingThenSceneOrder) {
    Element("Panel", {0, 0}, {100, 100});
    GameObject& hud = world.CreateObject("Hud");
    Canvas& hudCanvas = hud.AddComponent<Canvas>();
    Element("Gauge", hud.transform(), {0, 0}, {50, 50});
    GameObject& top = world.CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Panel", "Hud", "Gauge", "Top"));

    hudCanvas.SetEnabled(false);
    top.SetActive(false);
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Panel"));

    // Back on, they take their old places: switching off and on again does
    // not move a canvas over the ones after it in the scene.
    top.SetActive(true);
    hudCanvas.SetEnabled(true);
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Panel", "Hud", "Gauge", "Top"));

    // A canvas inside another is a plain element of the outer one.
    hud.transform().SetParent(&canvas->transform());
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Panel", "Hud", "Gauge", "Top"));
    world.Destroy(&top);
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Panel", "Hud", "Gauge"));
}

TEST_F(UiTreeTest, TheTreeIsBuiltOnceAFrameAndNotAtAllWhileThePointerRests) {
    GameObject& button = Element("Button", {0, 0}, {200, 80});
    Hover& hover = button.AddComponent<Hover>();
    Input::SetMousePosition({10, 10});
    Frame();
    long before = ui().builds();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(ui().builds(), before) << "a resting mouse looks nothing up";

    // Moving in, the pointer looks the UI up.
    Input::SetMousePosition({640, 360});
    Frame();
    EXPECT_EQ(ui().builds(), before + 1);
    EXPECT_EQ(hover.enters, 1);
    // Drawn after the frame, the tree is built once more, and the next
    // frame's pointer looks over that same tree.
    UiTree::Of(world);
    EXPECT_EQ(ui().builds(), before + 2);
    Input::SetMousePosition({10, 10});
    Frame();
    EXPECT_EQ(ui().builds(), before + 2);
    EXPECT_EQ(hover.exits, 1);

    // A finger resting on the glass is not looked up again either.
    Press({640, 360});
    long pressed = ui().builds();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(ui().builds(), pressed);
    Lift({640, 360});
    EXPECT_EQ(hover.enters, 2);
    EXPECT_EQ(hover.exits, 2) << "a lifted finger hovers over nothing";
}

TEST_F(UiTreeTest, WhatChangesBetweenLooksIsSeenByTheNextOne) {
    GameObject& left = Element("Left", {-300, 0}, {100, 100});
    GameObject& right = Element("Right", {300, 0}, {100, 100});
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Left", "Right"));
    // Within a frame the tree stays as it was looked at...
    right.SetActive(false);
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Left", "Right"));
    // ...and the next frame sees the change.
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas", "Left"));
    // Destroyed objects never linger in it, and a new screen lays it out anew.
    world.Destroy(&left);
    Frame();
    EXPECT_THAT(Names(), ElementsAre("Canvas"));
    right.SetActive(true);
    Frame();
    float x = UiTree::Of(world).elements.back().placement.toCanvas(0, 3);
    Canvas::SetScreenSize({2340, 1080});
    EXPECT_NE(UiTree::Of(world).elements.back().placement.toCanvas(0, 3), x);
}

} // namespace
} // namespace furrow::testing
