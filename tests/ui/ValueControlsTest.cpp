/*
 * Exercises the slider, scrollbar and toggle both through their methods and through simulated
 * fingers. Each test builds the control from child elements and then checks its value, the anchors
 * it sets on its parts and the notifications it sends. Callbacks added in code collect values in a
 * local vector, while calls wired as data go by name to a CallLog, so the two kinds can be told
 * apart and their order compared.
 */
#include "CallLog.h"
#include "UiScene.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace furrow::testing {
namespace {

class ValueControlsTest : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        // Wired calls name this component as a string, so it is registered before any test can
        // trigger one.
        ComponentRegistry::Register<CallLog>("CallLog");
        log = &world.CreateObject("Settings").AddComponent<CallLog>();
    }
    // A 400x40 slider in the middle (x 440..840) with the usual parts: a
    // "Fill Area" holding "Fill", and a handle area holding "Handle".
    Slider& MakeSlider() {
        GameObject& go = Element("Volume", {0, 0}, {400, 40});
        auto& slider = go.AddComponent<Slider>();
        // With full stretch and no size of its own, the area is exactly as big as the slider, so
        // positions along the 400 units map straight to the value. It has no Image and takes no
        // hits.
        GameObject& area = Element("Fill Area", go.transform(), {0, 0}, {0, 0}, {{0, 0}, {1, 1}}, false);
        fill =
            Element("Fill", area.transform(), {0, 0}, {0, 0}, {{0, 0}, {0, 1}}).GetComponent<RectTransform>();
        GameObject& slide = Element("Handle Area", go.transform(), {0, 0}, {0, 0}, {{0, 0}, {1, 1}}, false);
        // The left and right anchors coincide, so moving them together slides the handle while
        // sizeDelta keeps it 20 wide. The fill has no width of its own and grows as its anchors
        // move apart.
        handle = Element("Handle", slide.transform(), {0, 0}, {20, 0}, {{0, 0}, {0, 1}})
                     .GetComponent<RectTransform>();
        slider.fillRect = fill;
        slider.handleRect = handle;
        return slider;
    }
    // Builds in code the same kind of call that a scene file describes. It uses log, so it only
    // works after SetUp.
    PersistentCall Wired(const std::string& note) {
        PersistentCall c;
        c.target = &log->gameObject();
        c.component = "CallLog";
        c.operation = "Note";
        c.args = Json::array({note});
        return c;
    }

    CallLog* log = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(ValueControlsTest, SliderNotifiesEachChangeOnce) {
    Slider& slider = MakeSlider();
    slider.minValue = 10;
    slider.maxValue = 20;
    slider.onValueChangedCalls = {Wired("wired")};
    std::vector<float> seen;
    slider.onValueChanged.AddCallback(this, [&](float v) {
        log->Note("listener");
        seen.push_back(v);
    });

    slider.SetValue(12.5f);
    slider.SetValue(12.5f);
    slider.SetValue(99);
    slider.SetValue(-5);
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 20, 10})) << "clamped, and silent when unchanged";
    // For each change the wired call runs before the callback. The repeated 12.5 adds nothing, so
    // four calls to SetValue make three pairs.
    EXPECT_EQ(log->notes,
              (std::vector<std::string>{"wired", "listener", "wired", "listener", "wired", "listener"}));

    slider.SetValueWithoutNotify(15);
    EXPECT_EQ(slider.value(), 15);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);

    // Callbacks are removed by the owner they were added with, so the same pointer has to be
    // passed both times.
    slider.onValueChanged.RemoveAll(this);
    slider.SetValue(16);
    EXPECT_EQ(seen.size(), 3u) << "listeners removed";

    slider.wholeNumbers = true;
    slider.SetValue(17.6f);
    EXPECT_EQ(slider.value(), 18);
}

TEST_F(ValueControlsTest, PressingAndDraggingSetTheSlider) {
    Slider& slider = MakeSlider();
    slider.minValue = 0;
    slider.maxValue = 100;
    std::vector<float> seen;
    slider.onValueChanged.AddCallback(this, [&](float v) { seen.push_back(v); });

    // The track runs from x 440 to 840, so 540 is 100 / 400 = 0.25 of the way, or 25 on a range of
    // 0 to 100.
    Press({540, 360});
    EXPECT_FLOAT_EQ(slider.value(), 25) << "a quarter along";
    Move({740, 365});
    EXPECT_FLOAT_EQ(slider.value(), 75) << "drags follow at once, no threshold";
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f) << "the fill follows the value";
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.75f);
    // The slider keeps the finger it was pressed with, even outside its own rectangle. The value
    // stops at the maximum, and the lift at the same place adds no further notification.
    Move({1200, 100});
    EXPECT_FLOAT_EQ(slider.value(), 100) << "past the end, and off the slider";
    Lift({1200, 100});
    EXPECT_EQ(seen, (std::vector<float>{25, 75, 100}));

    slider.interactable = false;
    Press({540, 360});
    Move({600, 360});
    Lift({600, 360});
    EXPECT_FLOAT_EQ(slider.value(), 100) << "not interactable";
}

TEST_F(ValueControlsTest, SliderDirections) {
    struct Case {
        Slider::Direction direction;
        Vector2 press;
        float value;
    } cases[] = {
        {Slider::Direction::LeftToRight, {540, 360}, 0.25f},
        {Slider::Direction::RightToLeft, {540, 360}, 0.75f},
        {Slider::Direction::BottomToTop, {640, 350}, 0.25f},
        {Slider::Direction::TopToBottom, {640, 350}, 0.75f},
    };
    Slider& slider = MakeSlider();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider.direction = c.direction;
        Press(c.press);
        Lift(c.press);
        EXPECT_FLOAT_EQ(slider.value(), c.value);
    }
    // Still set from the last case: a value of 0.75 measured from the top covers 0.25 to 1 in
    // upward anchors.
    EXPECT_FLOAT_EQ(fill->anchorMin.y, 0.25f) << "top to bottom fills from the top";
    EXPECT_FLOAT_EQ(fill->anchorMax.y, 1);
}

TEST_F(ValueControlsTest, ScrollbarSnapsToItsSteps) {
    // A three-gear lever: the handle is a quarter of the 400-wide track.
    GameObject& go = Element("Gearbox", {0, 0}, {400, 40});
    auto& lever = go.AddComponent<Scrollbar>();
    GameObject& track = Element("Sliding Area", go.transform(), {0, 0}, {0, 0}, {{0, 0}, {1, 1}}, false);
    auto* knob =
        Element("Handle", track.transform(), {0, 0}, {0, 0}, {{0, 0}, {0, 1}}).GetComponent<RectTransform>();
    lever.handleRect = knob;
    lever.size = 0.25f;
    lever.numberOfSteps = 3;
    std::vector<float> seen;
    lever.onValueChanged.AddCallback(this, [&](float v) { seen.push_back(v); });

    Press({640, 360}); // the middle of the track: the handle's middle goes there
    // The handle is 100 wide, which leaves 300 of travel for its middle, from 490 to 790. At 640
    // that is 150 / 300 = 0.5, and its left edge sits at 0.5 * (1 - 0.25) = 0.375 of the track.
    EXPECT_FLOAT_EQ(lever.value(), 0.5f);
    EXPECT_FLOAT_EQ(knob->anchorMin.x, 0.375f);
    EXPECT_FLOAT_EQ(knob->anchorMax.x, 0.625f);
    // 170 / 300 = 0.57 is still nearest to 0.5 among the steps 0, 0.5 and 1. 800 and 450 lie
    // beyond the travel and stop at its ends.
    Move({660, 360});
    EXPECT_FLOAT_EQ(lever.value(), 0.5f) << "not far enough for the next gear";
    Move({800, 360});
    EXPECT_FLOAT_EQ(lever.value(), 1);
    Move({450, 360});
    Lift({450, 360});
    EXPECT_FLOAT_EQ(lever.value(), 0);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0})) << "only gear changes are told";

    // Setting the value in code snaps as well: 0.7 lies closer to 0.5 than to 1. With zero steps
    // the value is left as it is.
    lever.SetValue(0.7f);
    EXPECT_FLOAT_EQ(lever.value(), 0.5f);
    lever.numberOfSteps = 0;
    lever.SetValue(0.7f);
    EXPECT_FLOAT_EQ(lever.value(), 0.7f);
}

TEST_F(ValueControlsTest, ToggleFlipsOnClick) {
    GameObject& go = Element("Sound", {0, 0}, {60, 60});
    auto& toggle = go.AddComponent<Toggle>();
    auto* check = Element("Checkmark", go.transform(), {0, 0}, {40, 40}).GetComponent<Image>();
    toggle.graphic = check;
    toggle.onValueChangedCalls = {Wired("wired")};
    std::vector<bool> seen;
    toggle.onValueChanged.AddCallback(this, [&](bool on) { seen.push_back(on); });

    // The checkmark is an Image lying over the toggle's middle, so the tap lands on the child and
    // has to reach the toggle above it in the hierarchy.
    Tap({640, 360});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(check->drawColor().a, 0) << "the checkmark hides while off";
    EXPECT_TRUE(toggle.Click());
    EXPECT_TRUE(toggle.isOn());
    // Already on, so nothing is announced. The refused click below is silent too, which leaves two
    // notifications for both the callback and the wired call.
    toggle.SetIsOn(true);
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    Frame();
    EXPECT_EQ(check->drawColor().a, 1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(log->notes.size(), 2u);
}

} // namespace
} // namespace furrow::testing
