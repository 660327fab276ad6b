/*
 * Checks the static Input class by feeding it by hand and reading it back, with a World whose
 * Frame() call moves the input on by one frame. Held keys and axes are readable as soon as they
 * are fed, while key edges and touches appear when the next frame runs. The tests therefore follow
 * one pattern: feed, run a frame, look, and run another frame to see the edge or the touch phase
 * go away. Input and Log keep their state in the class, not in the fixture, so the fixture resets
 * them around each test.
 */
#include "engine/input/Input.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// Each test gets a fresh world and forgets what the last one fed. A query
// made after world.Frame() sees the edges of the frame that just ran.
class InputTest : public ::testing::Test {
protected:
    // Runs before the test body so that keys, touches and axes start from nothing even if other
    // tests in the same program have used Input.
    void SetUp() override {
        Input::ResetClassState();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Input::ResetClassState();
        Log::ResetClassState();
    }
    void Frame() { world.Frame(1.0 / 60); }
    // The three answers about one key taken together, so a single comparison also catches an edge
    // that shows when it should not. The defaulted operator== is what lets EXPECT_EQ compare two
    // of them.
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    static Seen Of(Key k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

    World world;
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::SetKey(Key::W, true);
    EXPECT_EQ(Of(Key::W), (Seen{true, false, false})) << "held at once, the edge waits for the next frame";
    Frame();
    EXPECT_EQ(Of(Key::W), (Seen{true, true, false}));
    EXPECT_TRUE(Input::GetKeyDown(Key::W)) << "every query within the frame sees the same edge";
    Frame();
    EXPECT_EQ(Of(Key::W), (Seen{true, false, false}));
    // The release mirrors the press: the key stops being held at once, and the up edge shows in
    // the frame after, for that frame alone.
    Input::SetKey(Key::W, false);
    Frame();
    EXPECT_EQ(Of(Key::W), (Seen{false, false, true}));
    Frame();
    EXPECT_EQ(Of(Key::W), (Seen{false, false, false}));
}

TEST_F(InputTest, EdgesFedAfterAFrameBelongToTheNextEvenWithoutQueries) {
    Frame();
    Input::SetKey(Key::C, true); // nobody looks during the next three frames
    Frame();
    Frame();
    Frame();
    // The down edge belonged to the first of the three frames. If edges were cleared by a query
    // instead of by the frame, it would still be waiting here.
    EXPECT_EQ(Of(Key::C), (Seen{true, false, false}));
}

// The key is already up when the frame runs, so held is false, yet neither edge may be lost. A
// game that asks for GetKeyDown would otherwise miss a press shorter than a frame.
TEST_F(InputTest, PressAndReleaseBetweenFramesShowBothEdges) {
    Input::SetKey(Key::Space, true);
    Input::SetKey(Key::Space, false);
    Frame();
    EXPECT_EQ(Of(Key::Space), (Seen{false, true, true}));
}

TEST_F(InputTest, TapHoldsForExactlyOneFrame) {
    // The name is given in lower case on purpose, as lookup must find Key::F9 from it. Tap needs
    // no matching release: the key goes up by itself one frame later.
    ASSERT_TRUE(Input::Tap("f9"));
    Frame();
    EXPECT_EQ(Of(Key::F9), (Seen{true, true, false}));
    Frame();
    EXPECT_EQ(Of(Key::F9), (Seen{false, false, true}));
    Frame();
    EXPECT_EQ(Of(Key::F9), (Seen{false, false, false}));
}

// The table mixes upper and lower case, a digit, a mouse button and a gamepad button, since all of
// these share one set of names. No frame is run, because held state is visible at once.
TEST_F(InputTest, KeysByName) {
    struct Case {
        const char* name;
        Key key;
    } cases[] = {
        {"W", Key::W},         {"c", Key::C},           {"7", Key::Digit7},         {"F12", Key::F12},
        {"space", Key::Space}, {"Mouse0", Key::Mouse0}, {"GamepadA", Key::GamepadA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyFromName(c.name), c.key);
        EXPECT_EQ(KeyFromName(KeyName(c.key)), c.key) << "names round-trip";
        ASSERT_TRUE(Input::SetKey(c.name, true));
        EXPECT_TRUE(Input::GetKey(c.key));
    }
    EXPECT_EQ(KeyName(Key::Digit7), "7");
    EXPECT_FALSE(Input::SetKey("Hyperspace", true));
    EXPECT_FALSE(Input::GetKey("Hyperspace"));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "out of range is not a key";
    // The unknown name was used twice above, once to set and once to get, and the button number 7
    // was out of range. One log entry in total means the repeat and the bad button both stayed
    // silent.
    auto log = Log::TakeRecent();
    ASSERT_EQ(log.size(), 1u) << "an unknown name is reported once";
    EXPECT_NE(log[0].text.find("Hyperspace"), std::string::npos);
}

TEST_F(InputTest, MouseButtonsAreKeys) {
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey("Mouse0"));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, TouchPhasesFollowFrames) {
    Input::TouchDown(0, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0) << "a finger shows from the next frame";
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::TouchDown(1, {500, 50});
    Input::TouchMove(0, {130, 190});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Copied out of the result, so the checks on this finger do not depend on later lookups.
    Touch moved = *Input::FindTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    // The delta is the new position less the one of the frame before: 130 - 100 = 30 and 190 - 200
    // = -10.
    EXPECT_EQ(moved.deltaPosition, (Vector2{30, -10}));
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);

    Input::TouchUp(0, {140, 190});
    Input::TouchCancel(1);
    Frame();
    // A lifted or cancelled finger stays listed for one more frame so that its last phase can be
    // read, and the lift's own position (140, 190) replaces the last move.
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(0)->position, (Vector2{140, 190}));
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::FindTouch(0));
}

// Down and up both arrive before the first frame, but a touch has a single phase at a time. The
// end is held back one frame, so code waiting for Began still sees the tap. GetTouch takes an
// index, hence 0 although the finger's id is 3.
TEST_F(InputTest, QuickTapShowsBeganThenEnded) {
    Input::TouchDown(3, {10, 10});
    Input::TouchUp(3, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AxesSumKeysSticksAndVirtualValues) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    Input::SetKey(Key::D, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::SetKey(Key::Left, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "opposite keys cancel";
    // Both keys are let go so that the stick readings below start from zero.
    Input::SetKey(Key::D, false);
    Input::SetKey(Key::Left, false);

    Input::SetGamepadAxis(GamepadAxis::LeftX, 0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "inside the dead zone";
    Input::SetGamepadAxis(GamepadAxis::LeftX, 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::SetGamepadAxis(GamepadAxis::LeftY, 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1) << "stick down is backwards";
    // The stick is centred again, or its -1 would be added to the virtual value set next.
    Input::SetGamepadAxis(GamepadAxis::LeftY, 0);

    Input::SetVirtualAxis("Vertical", 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.25f);
    Input::SetKey(Key::W, true);
    // The sum would be 0.25 + 1 = 1.25, which is cut to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1) << "clamped";
    Input::SetVirtualAxis("Steer", -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), -0.5f);
    // An axis name that nothing has fed reads as 0, while "Steer" above exists simply because a
    // value was set for it.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    Input::SetKey(Key::W, true);
    Input::TouchDown(0, {1, 1});
    Frame();
    // Called with a key and a finger both down and already seen by a frame, so the next frame
    // shows an ordinary up edge for the key and Canceled, not Ended, for the finger.
    Input::ReleaseAll();
    Frame();
    EXPECT_EQ(Of(Key::W), (Seen{false, false, true}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, AccelerationIsSettable) {
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0})) << "upright until a sensor says otherwise";
    Input::SetAcceleration({0.3f, -0.9f, 0.1f});
    EXPECT_EQ(Input::acceleration(), (Vector3{0.3f, -0.9f, 0.1f}));
}

} // namespace
} // namespace furrow::testing
