/*
 * Places elements on the fixture's canvas and checks where they end up, mostly by asking the
 * raycaster which object lies under a screen point. Canvas::SetScreenSize changes the scale that
 * turns canvas units into pixels, and several tests query the layout straight afterwards with no
 * frame in between, so it has to be worked out on demand. Screen positions count from the
 * bottom-left corner with y upwards. Until a test changes it the screen is 1280x720, where a unit
 * is one pixel and the centre is (640, 360).
 */
#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRaycaster.h"

#include <cmath>

namespace furrow::testing {
namespace {

class LayoutTest : public UiScene {
protected:
    // Reduces a hit to the object's name and a miss to an empty string, so objects under test need
    // distinct, non-empty names.
    std::string HitAt(Vector2 screen) {
        Graphic* g = UiRaycaster::Raycast(world, screen);
        return g ? g->gameObject().name() : "";
    }
};

TEST_F(LayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    // At 2340x1080 the width ratio to the 1280x720 reference is 2340 / 1280 = 1.828125 and the
    // height ratio is 1080 / 720 = 1.5. Match 0 takes the first and match 1 the second. Halfway
    // gives their geometric mean, sqrt(1.828125 * 1.5) = 1.65594, where a plain average would give
    // 1.664.
    struct Case {
        Vector2 screen;
        float match, scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1},       {{2560, 1440}, 0.5f, 2},      {{640, 360}, 0.5f, 0.5f},
        {{2340, 1080}, 1, 1.5f},      {{2340, 1080}, 0, 1.828125f}, {{2340, 1080}, 0.5f, 1.65594f},
        {{1024, 768}, 1, 1.0666667f}, {{1024, 768}, 0, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Canvas::SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.screen.x, 1e-2f)
            << "the canvas covers the screen";
        EXPECT_NEAR(canvas->size().y * canvas->scaleFactor(), c.screen.y, 1e-2f);
    }
}

TEST_F(LayoutTest, AnchoredElementsStayInTheirCornerOnEveryScreen) {
    // 100x50, 60 and 35 units in from the top-right corner (its centre).
    GameObject& pause = Element("Pause", {-60, -35}, {100, 50}, {{1, 1}, {1, 1}});
    // Stretched over the screen, 20 units in from each edge.
    Element("Backdrop", {0, 0}, {-40, -40}, {{0, 0}, {1, 1}}).GetComponent<Image>()->raycastTarget = false;
    GameObject& frame = Element("Frame", {0, 0}, {-40, -40}, {{0, 0}, {1, 1}});
    // Index 0 also puts the frame beneath the backdrop, so a hit on Frame shows that the backdrop,
    // which is no raycast target, lets the ray through.
    frame.transform().SetSiblingIndex(0); // under the pause button
    for (Vector2 screen : {Vector2{1280, 720}, Vector2{2340, 1080}, Vector2{800, 600}, Vector2{720, 1280}}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        Canvas::SetScreenSize(screen);
        // Offsets are in canvas units and need this factor to become pixels. With height matched,
        // 720x1280 gives 1280 / 720 = 1.78, which leaves a canvas only 405 units wide.
        float s = canvas->scaleFactor();
        Vector2 centre = Vector2{screen.x - 60 * s, screen.y - 35 * s};
        EXPECT_EQ(HitAt(centre), "Pause");
        // The button reaches 50 units sideways and 25 up and down from its centre, so (49, 24) is
        // just inside, while 51 and 26 below are just outside.
        EXPECT_TRUE(
            pause.GetComponent<RectTransform>()->ContainsScreenPoint(centre + Vector2{49 * s, 24 * s}));
        EXPECT_EQ(HitAt(centre + Vector2{-51 * s, 0}), "Frame") << "just left of it";
        EXPECT_EQ(HitAt(centre + Vector2{0, -26 * s}), "Frame") << "just below it";
        EXPECT_EQ(HitAt({21 * s, 21 * s}), "Frame");
        EXPECT_EQ(HitAt({19 * s, 30 * s}), "") << "outside the frame's inset";
        EXPECT_EQ(HitAt({screen.x - 10 * s, screen.y / 2}), "");
        Rect r = frame.GetComponent<RectTransform>()->rect();
        // A negative sizeDelta shrinks a stretched rectangle: at 800x600 the scale is 0.833, the
        // canvas is 960 units wide and the frame 960 - 40 = 920.
        EXPECT_NEAR(r.width, screen.x / s - 40, 1e-3f);
        EXPECT_NEAR(r.x, -r.width / 2, 1e-3f) << "the pivot is the origin";
    }
}

TEST_F(LayoutTest, RotationAndScaleMoveTheHitArea) {
    GameObject& bar = Element("Bar", {0, 0}, {400, 40});
    // Upright, the bar covers x 620..660 and y 160..560, so the point 150 above the centre hits
    // and the one 150 to the right misses.
    bar.GetComponent<RectTransform>()->SetRotation(90);
    EXPECT_EQ(HitAt({640, 360 + 150}), "Bar") << "standing upright now";
    EXPECT_EQ(HitAt({640 + 150, 360}), "");

    // The group has no Image and can't be hit itself. Its scale of 2 turns the icon's offset of
    // 100 into 200 and its half size of 25 into 50, which is why 48 hits and 52 misses.
    GameObject& group = Element("Group", canvas->transform(), {-400, 0}, {10, 10}, {}, false);
    group.transform().SetLocalScale({2, 2, 1});
    Element("Icon", group.transform(), {100, 0}, {50, 50});
    EXPECT_EQ(HitAt({640 - 400 + 200, 360}), "Icon") << "offset scaled with the parent";
    EXPECT_EQ(HitAt({640 - 400 + 200 + 48, 360 + 48}), "Icon") << "and its size";
    EXPECT_EQ(HitAt({640 - 400 + 200 + 52, 360}), "");
}

TEST_F(LayoutTest, TopmostTargetWins) {
    Element("Back", {0, 0}, {300, 300});
    GameObject& front = Element("Front", {0, 0}, {100, 100});
    EXPECT_EQ(HitAt({640, 360}), "Front") << "later siblings draw on top";

    front.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({640, 360}), "Back") << "not a target: passes through";
    front.GetComponent<Image>()->raycastTarget = true;
    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitAt({640, 360}), "Back") << "a hidden graphic is not hit";
    front.GetComponent<Image>()->SetEnabled(true);
    front.SetActive(false);
    EXPECT_EQ(HitAt({640, 360}), "Back");
    front.SetActive(true);

    // A second canvas made after the fixture's, so at equal sorting order it wins. The order
    // between canvases is settled before the order of siblings within one.
    GameObject& popupRoot = world.CreateObject("Popups");
    auto& popups = popupRoot.AddComponent<Canvas>();
    Element("Popup", popupRoot.transform(), {0, 0}, {50, 50});
    EXPECT_EQ(HitAt({640, 360}), "Popup") << "same order: the later canvas";
    popups.sortingOrder = -1;
    EXPECT_EQ(HitAt({640, 360}), "Front") << "a lower sorting order draws underneath";
    canvas->gameObject().SetActive(false);
    EXPECT_EQ(HitAt({640, 360}), "Popup");

    // Back and Front sit under the canvas that was just switched off, so the popup is the only
    // target left at this point.
    auto all = UiRaycaster::RaycastAll(world, {640, 360});
    ASSERT_EQ(all.size(), 1u);
}

TEST_F(LayoutTest, ObjectsWithoutRectTransformPassTheirParentsRectOn) {
    GameObject& panel = Element("Panel", {200, 0}, {300, 100});
    // A plain object between two laid-out ones. Fill stretches over the nearest rectangle above
    // it, the panel's 300x100, and shares the panel's centre at 640 + 200 = 840.
    GameObject& plain = world.CreateObject("Group", &panel.transform());
    GameObject& fill = Element("Fill", plain.transform(), {0, 0}, {0, 0}, {{0, 0}, {1, 1}});
    Rect r = fill.GetComponent<RectTransform>()->rect();
    EXPECT_EQ(r.size(), (Vector2{300, 100}));
    EXPECT_EQ(fill.GetComponent<RectTransform>()->screenPosition(), (Vector2{840, 360}));
}

TEST_F(LayoutTest, ScreenPositionAndSizeRoundTrip) {
    Canvas::SetScreenSize({2560, 1440});
    GameObject& panel = Element("Panel", {100, 50}, {400, 200}, {{0, 0}, {0, 0}});
    // Anchored to the panel's right edge and stretched over its height, so its width is free while
    // its height depends on the parent.
    GameObject& arrow = Element("Arrow", panel.transform(), {0, 0}, {10, 10}, {{1, 0}, {1, 1}});
    auto* rt = arrow.GetComponent<RectTransform>();
    rt->SetScreenPosition({300, 500});
    EXPECT_NEAR(rt->screenPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt->screenPosition().y, 500, 1e-3f);
    EXPECT_NEAR(rt->ScreenToLocal({310, 520}).x, 5, 1e-3f) << "two pixels a unit";
    EXPECT_NEAR(rt->ScreenToLocal({310, 520}).y, 10, 1e-3f);

    rt->SetSize({30, 60});
    EXPECT_EQ(rt->rect().size(), (Vector2{30, 60}));
    // sizeDelta is the size minus the span between the anchors: 30 - 0 across and 60 - 200 = -140
    // upwards.
    EXPECT_EQ(rt->sizeDelta, (Vector2{30, -140})) << "stretched vertically over the panel's 200";
}

TEST_F(LayoutTest, EventSystemTellsWhichFingersAreOverTheUi) {
    // Centred at (640 - 500, 360 - 250) = (140, 110), where finger 0 and later the mouse are put.
    // Finger 1 stays down elsewhere, so the answer has to be kept for each finger.
    Element("Horn", {-500, -250}, {120, 120});
    EXPECT_EQ(EventSystem::current(), events);
    Press({140, 110}, 0);
    Press({900, 500}, 1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1)) << "a finger on the world";
    EXPECT_FALSE(events->IsPointerOverGameObject(5)) << "no such finger";
    Input::SetMousePosition({140, 110});
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

} // namespace
} // namespace furrow::testing
