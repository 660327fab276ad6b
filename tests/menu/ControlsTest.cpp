/*
 * Checks two pieces of the controls on objects built in code, with no scene file: the component
 * that hides a slider's fill while the value is close to zero, and the one that switches the
 * on-foot controls together with itself. The tests wire the components by hand, change a value or
 * the enabled flag, and read back what became active or enabled. FreshApplication() runs before
 * and after each test so that one does not lean on another's state.
 */
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/gameflow/FirstPersonControllerGUI.h"
#include "game/gameflow/SliderKostil.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { FreshApplication(); }
    void TearDown() override { FreshApplication(); }
    void Frame() { world.Frame(1.0 / 60); }

    World world;
};

// A slider starting empty, with its fill area and the fix on it.
class SliderKostilTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        GameObject& go = world.CreateObject("VolumeSlider");
        slider = &go.AddComponent<Slider>();
        fill = &world.CreateObject("Fill Area", &go.transform());
        kostil = &go.AddComponent<SliderKostil>();
        Frame();
    }

    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    SliderKostil* kostil = nullptr;
};

TEST_F(SliderKostilTest, FillShowsFromTwoHundredthsInDoublePrecision) {
    EXPECT_FALSE(fill->activeSelf()) << "an empty slider shows no sliver from the start";
    struct Case {
        float value;
        bool shown;
    };
    // 0.02f is a little below 0.02 once widened.
    for (Case c : {Case{0.5f, true},
                   {0.019f, false},
                   {0.021f, true},
                   {0.02f, false},
                   {0.0200001f, true},
                   {0, false}}) {
        // In float, a value of 0.02f would reach a 0.02f threshold and show the fill. Widened to
        // double it is about 0.0199999996, below 0.02, so the fill stays hidden.
        slider->SetValue(c.value);
        EXPECT_EQ(fill->activeSelf(), c.shown) << c.value;
    }
}

TEST_F(SliderKostilTest, SwitchedOffItLeavesTheFillAndOtherListenersAloneAndWorksAgainWhenBack) {
    int heard = 0;
    slider->onValueChanged.AddCallback(this, [&heard](float) { ++heard; });
    kostil->SetEnabled(false);
    slider->SetValue(0.5f);
    EXPECT_FALSE(fill->activeSelf());
    EXPECT_EQ(heard, 1);
    kostil->SetEnabled(true);
    EXPECT_TRUE(fill->activeSelf()) << "caught up with the value";
    slider->SetValue(0.01f);
    EXPECT_FALSE(fill->activeSelf());
    // Two SetValue() calls gave two notifications: switching the component back on updates the
    // fill without raising a value change of its own.
    EXPECT_EQ(heard, 2);
}

TEST_F(ControlsTest, OnFootControlsComeAndGoWithTheComponent) {
    GameObject& canvas = world.CreateObject("PlayerCanvas");
    auto& joystick = world.CreateObject("Joystick", &canvas.transform()).AddComponent<Image>();
    auto& look = world.CreateObject("Look", &canvas.transform()).AddComponent<Image>();
    canvas.SetActive(false);
    auto& gui = world.CreateObject("FirstPerson").AddComponent<FirstPersonControllerGUI>();
    gui.joystick = &joystick;
    gui.lookImage = &look;
    gui.playerCanvas = &canvas;
    // The fields are filled only after AddComponent(), so the component goes off and on once to do
    // its switching with them in place.
    gui.SetEnabled(false);
    gui.SetEnabled(true);
    EXPECT_TRUE(canvas.activeSelf());
    gui.SetEnabled(false);
    EXPECT_FALSE(canvas.activeSelf());
    EXPECT_FALSE(joystick.enabled());
    EXPECT_FALSE(look.enabled());
}

} // namespace
} // namespace furrow::testing
