/*
 * Checks how SdlInput turns SDL events into Input state. Each test builds SDL_Event values by
 * hand, passes them to SdlInput::HandleEvent through Feed, and reads the result from Input. Key
 * and axis changes are read straight away, while touches need a world frame first. SdlInput
 * remembers which SDL finger has which small id between events, so the fixture has to clear that
 * memory as well as Input's.
 */
#include "engine/input/SdlInput.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// Events made by hand, without a window: positions come out relative to a
// 1x1 surface, which is enough to see the flip to y up.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetClassState(); }
    void TearDown() override {
        // Focus loss also forgets SDL's finger ids.
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SdlInput::HandleEvent(w);
        // Comes after the focus loss, because that event itself releases keys and cancels touches
        // in Input, and those changes would otherwise stay behind.
        Input::ResetClassState();
    }
    // Each event fed here also checks that HandleEvent returns false, which leaves the event for
    // other handlers in the program.
    static void Feed(const SDL_Event& e) { EXPECT_FALSE(SdlInput::HandleEvent(e)) << "never consumed"; }
    // The event is zeroed first, so the fields a test does not set have a known value. A repeat
    // other than 0 marks a key press that the system generates while the key is held down.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    World world;
};

// The table covers keys that do not map one to one by name: the keypad's Enter counts as Enter and
// the Back key as Escape.
TEST_F(SdlInputTest, KeysMapByKeycodeAndIgnoreRepeats) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    } cases[] = {{SDLK_c, Key::C},
                 {SDLK_F9, Key::F9},
                 {SDLK_5, Key::Digit5},
                 {SDLK_KP_ENTER, Key::Enter},
                 {SDLK_AC_BACK, Key::Escape},
                 {SDLK_LEFT, Key::Left}};
    for (const Case& c : cases) {
        Feed(KeyEvent(SDL_KEYDOWN, c.sym));
        EXPECT_TRUE(Input::GetKey(c.key)) << KeyName(c.key);
    }
    // C is still held from the loop, so it is released first. The repeat that follows must then
    // leave it up.
    Feed(KeyEvent(SDL_KEYUP, SDLK_c));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_c, 1));
    EXPECT_FALSE(Input::GetKey(Key::C)) << "a repeat is not a new press";
}

TEST_F(SdlInputTest, ControllerButtonsAndAxes) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Feed(b);
    EXPECT_TRUE(Input::GetKey(Key::GamepadA));

    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest value of SDL's signed 16-bit axis. The positive side ends at 32767, so dividing
    // by that alone would give about -1.00003, which the comparison below would reject.
    a.caxis.value = -32768;
    Feed(a);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeId) {
    Feed(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.0f));
    Feed(Finger(SDL_FINGERDOWN, 9002, 0.5f, 1.0f));
    world.Frame(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 2);
    // SDL measures y from the top and Input from the bottom, so y = 0 becomes 1 - 0 = 1, and the
    // second finger's y = 1 becomes 0.
    EXPECT_EQ(Input::FindTouch(0)->position, (Vector2{0.25f, 1}))
        << "top of the window is the top of the screen";
    EXPECT_EQ(Input::FindTouch(1)->position, (Vector2{0.5f, 0}));

    // The order matters: finger 7001 lifts before 4242 lands, so id 0 is free in time and the new
    // finger takes it instead of 2.
    Feed(Finger(SDL_FINGERUP, 7001, 0.25f, 0.0f));
    Feed(Finger(SDL_FINGERMOTION, 9002, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 4242, 0.1f, 0.1f));
    world.Frame(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 3) << "the lifted finger shows Ended next to the new one";
    // Two touches carry id 0 in this frame, the ended one and the new one, so they are told apart
    // by index and not with FindTouch.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0) << "id 0 is free again";
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, FocusLossReleasesKeysAndFingers) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_w));
    Feed(Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f));
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(w);
    EXPECT_FALSE(Input::GetKey(Key::W));
    // The finger's id was forgotten with the focus, so this late motion has no touch to move and
    // must not start a new one.
    Feed(Finger(SDL_FINGERMOTION, 55, 0.9f, 0.9f));
    world.Frame(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    // The finger landed and was cancelled before any frame ran, so it goes through Began first and
    // shows Canceled a frame later.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "shown once, already let go";
    world.Frame(1.0 / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

} // namespace
} // namespace furrow::testing
