/*
 * Drives the joystick and the steering wheel with simulated fingers and checks the control's own
 * value, the input axis it feeds and the way its graphic moves. Press, Move and Lift each run a
 * frame, so the control has handled the touch by the time the expectations read it. Letting go
 * must bring value, axis and graphic back to rest, at once for the joystick and over several
 * frames for the wheel.
 */
#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/SteeringWheel.h"

namespace furrow::testing {
namespace {

using OnScreenControlsTest = UiScene;

TEST_F(OnScreenControlsTest, JoystickFeedsTheAxesWhileDragged) {
    // The knob rests with its centre at (140, 160) on screen.
    GameObject& knob = Element("Knob", {-500, -200}, {100, 100});
    auto& stick = knob.AddComponent<Joystick>();
    auto* rt = knob.GetComponent<RectTransform>();

    // Pressed off the knob's centre on purpose: the offset counts from the press, so the move is
    // (50, 20) and not (60, 10). Over a range of 100 that gives (0.5, 0.2).
    Press({150, 150});
    Move({200, 170});
    EXPECT_EQ(stick.value(), (Vector2{0.5f, 0.2f})) << "the offset from the press, over the range";
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.2f);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{-450, -180})) << "the knob follows";

    // The finger is now (450, -450) from the press. Each axis is clamped by itself, so the corner
    // (1, -1) can be reached and the knob stops 100 units off on both axes.
    Move({600, -300});
    EXPECT_EQ(stick.value(), (Vector2{1, -1})) << "each axis stops at the range";
    EXPECT_EQ(rt->anchoredPosition, (Vector2{-400, -300}));

    Lift({600, -300});
    EXPECT_EQ(stick.value(), (Vector2{0, 0}));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{-500, -200})) << "back at rest";
}

TEST_F(OnScreenControlsTest, JoystickWorksInCanvasUnits) {
    Canvas::SetScreenSize({2560, 1440}); // two pixels a unit
    GameObject& knob = Element("Knob", {-500, -200}, {100, 100});
    auto& stick = knob.AddComponent<Joystick>();
    stick.axesToUse = Joystick::Axes::OnlyHorizontal;
    stick.horizontalAxisName = "Turn";
    Press({280, 320});
    Move({380, 420});
    EXPECT_EQ(stick.value(), (Vector2{0.5f, 0})) << "100 pixels are 50 units; vertical ignored";
    EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    // No frame runs before the axis is read, so switching the knob off has to release the axis
    // itself; otherwise the game would keep turning.
    knob.SetActive(false);
    EXPECT_EQ(Input::GetAxis("Turn"), 0) << "switched off mid-drag";
}

TEST_F(OnScreenControlsTest, SteeringWheelTurnsWithTheFingerAndReturns) {
    GameObject& go = Element("Wheel", {0, 0}, {200, 200});
    auto& wheel = go.AddComponent<SteeringWheel>();
    auto* rt = go.GetComponent<RectTransform>();

    Press({740, 360}); // right of the centre
    Move({640, 260});  // a quarter turn clockwise, to below it
    EXPECT_NEAR(wheel.angle(), 90, 1e-3f);
    // The wheel's limit is 200 degrees, so a quarter turn gives 90 / 200 = 0.45. Rotation counts
    // anticlockwise, which makes 90 clockwise read as 270.
    EXPECT_NEAR(wheel.value(), 0.45f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.45f, 1e-5f);
    EXPECT_NEAR(rt->rotation(), 270, 1e-3f) << "drawn turned clockwise";

    // Two more quarter turns would add up to 270, which is cut to 200. Turning back 90 then gives
    // 110, so the excess is dropped and not stored; a stored 270 would give 180.
    Move({540, 360});
    Move({640, 460});
    EXPECT_NEAR(wheel.angle(), 200, 1e-3f) << "three quarters round, stopped at the limit";
    Move({540, 360});
    EXPECT_NEAR(wheel.angle(), 110, 1e-3f) << "turning back works at once";

    Lift({540, 360});
    EXPECT_FALSE(wheel.held());
    float before = wheel.angle();
    Frame();
    EXPECT_LT(wheel.angle(), before) << "returning to the centre";
    // One second of frames. The angle must land on exactly 0 and stay there, without swinging past
    // it.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(wheel.angle(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    Press({640, 460});
    Move({540, 360});
    EXPECT_NEAR(wheel.value(), -0.45f, 1e-5f) << "anticlockwise is left";
}

} // namespace
} // namespace furrow::testing
