/*
 * Tests the three ways the game puts text on screen: a single message panel, floating texts lent
 * from a pool, and a text panel with a manager. The fixtures build small object trees by hand and
 * step the world in fixed frames, so that fades and lifetimes can be checked at exact moments. The
 * panel counts real time and goes on through a pause, while the floating texts follow the game
 * clock and freeze with it. The last test builds the same components from the game's templates to
 * check their wiring.
 */
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/gameflow/InGamePopup.h"
#include "game/gameflow/PopupInfo.h"
#include "game/gameflow/TextManager.h"
#include "game/traffic/MonoPull.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace furrow::testing {
namespace {

// Frames of an eighth of a second: exact in binary, so a countdown lands on 0.
constexpr double kStep = 0.125;

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { FreshApplication(); }
    void TearDown() override { FreshApplication(); }

    // Eight frames make one second, which is how the frame counts in the tests below translate
    // into times.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kStep);
    }

    World world;
};

// The overlay holds the message panel, switched off until a message comes.
class PopupInfoTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        overlay = &world.CreateObject("Overlay");
        GameObject& panel = world.CreateObject("Message", &overlay->transform());
        popup = &panel.AddComponent<PopupInfo>();
        label = &world.CreateObject("Label", &panel.transform()).AddComponent<Text>();
        popup->label = label;
        // One second on screen, the last half of it fading: 8 frames in all, 4 of them for the
        // fade. Many counts below rest on these two values.
        popup->show_time = 1;
        popup->flash_time = 0.5f;
        // Switched off only after the label is wired, so each test starts with a hidden panel that
        // the first message has to bring up.
        panel.SetActive(false);
        world.Frame(kStep);
    }
    // Looks at the whole chain of parents, so it is also false when only the overlay is off.
    bool shown() const { return popup->gameObject().activeInHierarchy(); }

    GameObject* overlay = nullptr;
    PopupInfo* popup = nullptr;
    Text* label = nullptr;
};

TEST_F(PopupInfoTest, StaysOpaqueThenFadesOutAndSwitchesOff) {
    popup->Show("Not enough money");
    EXPECT_TRUE(shown());
    EXPECT_EQ(label->text, "Not enough money");
    // Frame k after the call leaves 1 - (k - 1) / 8 seconds; the last half second fades.
    struct Expected {
        int frame;
        float alpha;
    };
    int at = 0;
    // Alpha is the time left over the fade time. At frame 6, 1 - 5/8 = 0.375 s is left, and 0.375
    // / 0.5 = 0.75. At frame 5 exactly 0.5 s is left, so the text is still opaque. The first frame
    // takes nothing off, so the panel goes at frame 9, not 8.
    for (Expected e : {Expected{1, 1}, {5, 1}, {6, 0.75f}, {7, 0.5f}, {8, 0.25f}}) {
        Frames(e.frame - at);
        at = e.frame;
        EXPECT_TRUE(shown()) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(label->color.a, e.alpha) << "frame " << e.frame;
        EXPECT_EQ(label->color.r, 1);
    }
    Frames(1);
    EXPECT_FALSE(shown());
}

TEST_F(PopupInfoTest, ShowWhileAMessageIsOnScreenIsDropped) {
    popup->Show("Refill the tank");
    Frames(3);
    popup->Show("Too late");
    EXPECT_EQ(label->text, "Refill the tank");
    // The first message keeps its own timing.
    Frames(6);
    EXPECT_FALSE(shown());
    popup->Show("Now shown");
    EXPECT_TRUE(shown());
    EXPECT_EQ(label->text, "Now shown");
    EXPECT_FLOAT_EQ(label->color.a, 1);
}

TEST_F(PopupInfoTest, ShowTimeIndependentReplacesAtOnceAndRestartsTheTiming) {
    popup->Show("Refill the tank");
    Frames(6);
    EXPECT_LT(label->color.a, 1);
    popup->ShowTimeIndependent("Repair the car");
    EXPECT_EQ(label->text, "Repair the car");
    EXPECT_FLOAT_EQ(label->color.a, 1);
    // The first message would have gone three frames later; this one has its full time.
    Frames(8);
    EXPECT_TRUE(shown());
    Frames(1);
    EXPECT_FALSE(shown());
}

// No time is left from the start, yet the panel is up until the next frame runs, since Show()
// itself never switches it off.
TEST_F(PopupInfoTest, ZeroShowTimeSwitchesOffOneFrameLater) {
    popup->show_time = 0;
    popup->Show("Blink");
    EXPECT_TRUE(shown());
    Frames(1);
    EXPECT_FALSE(shown());
}

// At time scale 0 the game clock stands still, but the fade gives the same 0.75 at frame 6 and
// ends at frame 9 as it does unpaused.
TEST_F(PopupInfoTest, FadesOnRealTimeWhileThePauseStopsTheGameClock) {
    world.SetTimeScale(0);
    const double gameTime = world.time();
    popup->Show("Paused");
    Frames(6);
    EXPECT_FLOAT_EQ(label->color.a, 0.75f);
    Frames(3);
    EXPECT_FALSE(shown());
    EXPECT_EQ(world.time(), gameTime);
}

TEST_F(PopupInfoTest, MessageCutOffByItsParentNeitherSticksNorBlocksLaterOnes) {
    popup->Show("Interrupted");
    Frames(2);
    // Cuts the first message off with most of its time left. Show() must then take the new text,
    // although a message still on screen would make it drop the call.
    overlay->SetActive(false);
    popup->Show("Kept for later");
    // Far more than the 9 frames a message lasts, which shows that time does not count while the
    // overlay is off.
    Frames(20);
    overlay->SetActive(true);
    EXPECT_EQ(label->text, "Kept for later");
    EXPECT_TRUE(shown());
    // Back on, the message runs its course as if just shown.
    Frames(9);
    EXPECT_FALSE(shown());
    popup->Show("Next");
    EXPECT_TRUE(shown());
}

// A pool whose "Popup" kind copies a floating text, a camera south of the
// point where the texts are shown.
class InGamePopupTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Camera>();
        cameraObject.transform().SetPosition({0, 5, -20});
        GameObject& root = world.CreateObject("Pull");
        pool = &root.AddComponent<MonoPull>();
        // The pool finds a kind by the name of this child, so it has to match the key that Pop()
        // is called with.
        GameObject& kind = world.CreateObject(InGamePopup::kPoolKey, &root.transform());
        GameObject& original = world.CreateObject("FloatingText", &kind.transform());
        auto& popup = original.AddComponent<InGamePopup>();
        popup.text = &original.AddComponent<TextMesh>();
        // With these values a text lives 16 frames, rises half a unit per second and fades over
        // its last 8 frames.
        popup.TTL = 2;
        popup.speed = 0.5f;
        popup.fade_time = 1;
        original.SetActive(false);
        // Runs last, once the kind, its original and the original's settings are in place for the
        // copies.
        pool->Init();
    }
    InGamePopup& Pop() {
        GameObject* go = pool->Pop(InGamePopup::kPoolKey);
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<InGamePopup>();
    }

    MonoPull* pool = nullptr;
};

TEST_F(InGamePopupTest, RisesFacingTheCameraFadesAndGoesBackToThePool) {
    InGamePopup& popup = Pop();
    const Color red{1, 0, 0, 1};
    popup.Show({10, 1, 0}, red, "Damaged", 0);
    TextMesh& text = *popup.text;
    EXPECT_EQ(text.text, "Damaged");
    EXPECT_EQ(text.color, red);
    EXPECT_EQ(text.sortingOrder, InGamePopup::kSortingOrder);
    EXPECT_EQ(popup.special_ttl, popup.TTL) << "ttl 0 takes TTL";

    Frames(5); // t = 0.625: the first frame's wait ends in the first frame
    EXPECT_FLOAT_EQ(popup.transform().position().y, 1 + 0.5f * 0.625f);
    EXPECT_FLOAT_EQ(text.color.a, 1);
    // Upright, turned about y only, its front away from the camera so it reads along +Z.
    Vector3 toCamera = Vector3{0, 5, -20} - popup.transform().position();
    Vector3 forward = popup.transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5);
    // The dot product is negative when the front points away from the camera, and the cross
    // product is near 0 when both lie on one line; only together do they fix the direction. The
    // camera lies roughly at (-10, -20) from the text in x and z, so forward is about (0.45,
    // 0.89).
    EXPECT_LT(forward.x * toCamera.x + forward.z * toCamera.z, 0);
    EXPECT_NEAR(std::abs(forward.x * toCamera.z - forward.z * toCamera.x), 0, 1e-3);

    Frames(7); // t = 1.5 of 2, half way through the fade
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    EXPECT_EQ(text.color.r, 1);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // Frames so far: 5 + 7 + 4 = 16, which is t = 2, the whole lifetime.
    Frames(4);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_FALSE(pool->hash[InGamePopup::kPoolKey].front().active);
    // Getting the same object back shows that switching itself off was enough to return it to the
    // pool.
    EXPECT_EQ(&Pop(), &popup) << "lent again before any new copy";
}

TEST_F(InGamePopupTest, FrozenWhilePausedAndGoesOnWhenTimeRuns) {
    InGamePopup& popup = Pop();
    popup.Show({0, 0, 0}, Color::white(), "-30 sec", 1);
    Frames(3);
    const Vector3 before = popup.transform().position();
    const float alpha = popup.text->color.a;
    world.SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(popup.transform().position(), before);
    EXPECT_EQ(popup.text->color.a, alpha);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    world.SetTimeScale(1);
    // The lifetime of 1 s is 8 running frames: 3 before the pause, 4 here and the one below. The
    // 40 paused frames add nothing.
    Frames(4);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(InGamePopupTest, FadeLongerThanTheLifetimeStartsPartlyTransparent) {
    InGamePopup& popup = Pop();
    popup.fade_time = 4;
    popup.Show({0, 0, 0}, Color::white(), "Trailer is full!", 1);
    Frames(1);
    // After one frame 0.875 s is left, and 0.875 / 4 is about 0.22; the text never reaches full
    // opacity, as the fade is longer than its life.
    EXPECT_FLOAT_EQ(popup.text->color.a, (1 - 0.125f) / 4);
}

TEST_F(InGamePopupTest, SeveralTextsFloatAtOnceEachWithItsOwnLifetime) {
    InGamePopup& first = Pop();
    InGamePopup& second = Pop();
    ASSERT_NE(&first, &second);
    first.Show({0, 0, 0}, Color::white(), "one", 0.5f);
    second.Show({0, 0, 0}, Color::white(), "two", 1);
    // Half a second is 4 frames, so the first text ends here while the second still has 4 to go.
    Frames(4);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(second.gameObject().activeSelf());
    Frames(4);
    EXPECT_FALSE(second.gameObject().activeSelf());
}

class TextManagerTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        panel = &world.CreateObject("TaskPanel");
        // The order and depth of these children matter. This one has no text, the wanted label
        // sits a level deeper inside the next, and CloseLabel is a direct child after that. Only a
        // search that goes into each child before moving on finds Description first; one going
        // level by level would stop at CloseLabel.
        world.CreateObject("Frame", &panel->transform());
        GameObject& body = world.CreateObject("Body", &panel->transform());
        first = &world.CreateObject("Description", &body.transform()).AddComponent<Text>();
        world.CreateObject("CloseLabel", &panel->transform()).AddComponent<Text>();
        manager = &world.CreateObject("TextManager").AddComponent<TextManager>();
        manager->textObject = panel;
        // Off before the frame runs, so finding the label must work on an inactive panel too.
        panel->SetActive(false);
        world.Frame(kStep);
    }

    GameObject* panel = nullptr;
    Text* first = nullptr;
    TextManager* manager = nullptr;
};

TEST_F(TextManagerTest, ShowsTheTextInThePanelsFirstLabel) {
    EXPECT_EQ(manager->textMessage.get(), first);
    manager->ShowText("Harvest the field.\nSell the grain.");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(first->text, "Harvest the field.\nSell the grain.");
    manager->HideText();
    EXPECT_FALSE(panel->activeSelf());
    // Hiding only switches the panel off; the text stays in the label.
    EXPECT_EQ(first->text, "Harvest the field.\nSell the grain.");
}

TEST_F(TextManagerTest, EmptyTextOrNoPanelChangesNothing) {
    first->text = "old";
    manager->ShowText("");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(first->text, "old");
    // Clears the manager's reference alone. The panel itself still exists, so the checks below can
    // show that it was left untouched.
    manager->textObject.reset();
    manager->ShowText("lost");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(first->text, "old");
}

// The templates the game scene builds its message panel, floating texts and
// text panels from.
TEST_F(MessagesTest, GameTemplatesAreWiredForTheirComponents) {
    // The templates name component types, so these have to be registered before the first template
    // is asked for.
    RegisterUiTypes();
    RegisterRenderTypes();
    RegisterGameTypes();
    std::string error;
    // Checked up front because the code below dereferences the result of Template() directly.
    for (const char* name : {"MessagePanel", "FloatingText", "TextPanel"})
        ASSERT_NE(SceneFile::Template(world, name, error), nullptr) << name << ": " << error;

    GameObject& panel = world.Instantiate(*SceneFile::Template(world, "MessagePanel", error));
    auto& popupInfo = *panel.GetComponent<PopupInfo>();
    EXPECT_FALSE(panel.activeSelf()) << "off until a message comes";
    popupInfo.Show("Not enough money");
    EXPECT_TRUE(panel.activeSelf());
    ASSERT_NE(popupInfo.label.get(), nullptr);
    EXPECT_EQ(popupInfo.label->text, "Not enough money");

    GameObject& pull = world.CreateObject("Pull");
    auto& pool = pull.AddComponent<MonoPull>();
    GameObject& kind = world.CreateObject(InGamePopup::kPoolKey, &pull.transform());
    // Switched off before Init(), as in the hand-built pool above, so the original itself does not
    // show as a floating text.
    world.Instantiate(*SceneFile::Template(world, "FloatingText", error), &kind.transform()).SetActive(false);
    pool.Init();
    GameObject* floating = pool.Pop(InGamePopup::kPoolKey);
    ASSERT_NE(floating, nullptr);
    auto& popup = *floating->GetComponent<InGamePopup>();
    popup.Show({0, 0, 0}, Color::white(), "Damaged", 0);
    ASSERT_NE(popup.text.get(), nullptr);
    EXPECT_EQ(popup.text->text, "Damaged");
    // Shown at the origin with no frame run since, so the height cannot come from rising; it has
    // to come from how the template places the text.
    EXPECT_GT(popup.text->transform().position().y, 0) << "above the point it was shown at";

    GameObject& textPanel = world.Instantiate(*SceneFile::Template(world, "TextPanel", error));
    auto& manager = world.CreateObject("TextManager").AddComponent<TextManager>();
    manager.textObject = &textPanel;
    // No frame runs after the panel is assigned, so the label has to be found by the time of this
    // call.
    manager.ShowText("Harvest the field.");
    EXPECT_EQ(textPanel.transform().Find("Card/Message")->gameObject().GetComponent<Text>()->text,
              "Harvest the field.");
}

} // namespace
} // namespace furrow::testing
