/*
 * Walks a tutorial panel through its messages by activating it and clicking its button. Activation
 * shows the first message and each tap moves on, but the last message is never shown: the tap that
 * would reach it completes the tutorial instead. Completing hides the panel, and on a first run it
 * also sets the profile flag, raises the event the fixture counts, and gets the profile saved.
 * Messages must be assigned before the panel is activated. They come either as plain strings or as
 * laid out entries that also place the arrow, window and background.
 */
#include "game/missions/TutorialMessages.h"

#include "engine/data/PlayerPrefs.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

#include <string>
#include <vector>

namespace furrow::testing {
namespace {

// In a running game, a tutorial panel with its window, text, button and
// arrow, and a count of the completions the profile announces.
class TutorialMessagesTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        PlayerData::tutorialCompleted = 1; // this scene has no panel of its own to show
        OpenGame(GameRegime::Missions);
        // Back to unfinished once the game is open, so that completion through the panel can be
        // observed.
        PlayerData::tutorialCompleted = 0;
        // Registered under this fixture as the key, which TearDown uses to remove it again.
        PlayerData::TutorialComplitedEvent.AddCallback(this, [this] { ++completed; });
        panel_ = &world().CreateObject("Tutorial");
        // Kept inactive so that a test can fill in the messages before activation shows the first
        // one.
        panel_->SetActive(false);
        panel_->AddComponent<RectTransform>();
        button_ = &panel_->AddComponent<Button>();
        GameObject& window = world().CreateObject("Window");
        window.transform().SetParent(&panel_->transform());
        window_ = &window.AddComponent<RectTransform>();
        // This place and size are what a message without its own window position must return to.
        window_->anchoredPosition = {0, 30};
        window_->sizeDelta = {600, 210};
        back_ = &window.AddComponent<Image>();
        GameObject& message = world().CreateObject("Message");
        message.transform().SetParent(&window.transform());
        text_ = &message.AddComponent<Text>();
        GameObject& arrow = world().CreateObject("Arrow");
        arrow.transform().SetParent(&panel_->transform());
        arrow_ = &arrow.AddComponent<RectTransform>();
        // Added last, when the objects it works with exist. Only the arrow, window and background
        // are handed over below; the button and the text are not, so the component has to find
        // those itself.
        tutorial_ = &panel_->AddComponent<TutorialMessages>();
        tutorial_->arrowRectTr = arrow_;
        // Takes the rectangle of the window, not of the object that carries the button.
        tutorial_->tutorialButtonRectTr = window_;
        tutorial_->tutBackImage = back_;
    }
    void TearDown() override {
        // The event is static and outlives the fixture. Left in place, the callback would write to
        // the counter of a destroyed test.
        PlayerData::TutorialComplitedEvent.RemoveAll(this);
        GameSceneTest::TearDown();
    }

    // All of these point at objects and components made in the world by SetUp.
    GameObject* panel_ = nullptr;
    Button* button_ = nullptr;
    RectTransform* window_ = nullptr;
    RectTransform* arrow_ = nullptr;
    Image* back_ = nullptr;
    Text* text_ = nullptr;
    TutorialMessages* tutorial_ = nullptr;
    // Counts announcements, not taps, so a second announcement for the same run would show as 2.
    int completed = 0;
};

TEST_F(TutorialMessagesTest, ThreeMessagesShowTwoAndTheSecondTapCompletes) {
    tutorial_->messages = {"first", "second", "never"};
    panel_->SetActive(true);
    EXPECT_EQ(text_->text, "first");
    button_->Click();
    EXPECT_EQ(text_->text, "second");
    EXPECT_EQ(completed, 0);
    // Changed just before the completing tap, so a save made any earlier could not hold 1234.
    PlayerData::SetGold(1234);
    button_->Click();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(PlayerData::tutorialCompleted, 1);
    EXPECT_FALSE(panel_->activeSelf());
    // The completing tap leaves the text alone, so "never" does not appear even for a moment.
    EXPECT_EQ(text_->text, "second");
    // The in-game controller saved the profile at once.
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1234);
}

TEST_F(TutorialMessagesTest, OneMessageOrNoneCompletesAtOnce) {
    // With one message, the first is also the last and is therefore not shown. The empty list must
    // end the same way, without a message being read.
    for (const std::vector<std::string>& messages :
         {std::vector<std::string>{"only"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(messages.size());
        // Flag and counter start again for each list. Without this the second round would count as
        // a replay, which is not announced.
        PlayerData::tutorialCompleted = 0;
        completed = 0;
        tutorial_->messages = messages;
        panel_->SetActive(true);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(panel_->activeSelf());
        // Still empty after both rounds: completing on activation writes no text.
        EXPECT_EQ(text_->text, "");
    }
}

TEST_F(TutorialMessagesTest, ASecondRunNeitherAnnouncesNorChangesTheFlag) {
    tutorial_->messages = {"a", "b"};
    panel_->SetActive(true);
    button_->Click();
    // The replay below means something only if the first run really completed, so the test stops
    // here otherwise.
    ASSERT_EQ(completed, 1);
    // A replayed first level: enabled again, tapped through again. Each
    // enabling listens once, so one tap is one step.
    panel_->SetActive(true);
    EXPECT_EQ(text_->text, "a");
    button_->Click();
    // The replay ends in the usual way and hides the panel, but the count stays at 1 because the
    // flag was already set.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(PlayerData::tutorialCompleted, 1);
    EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(TutorialMessagesTest, LaidOutMessagesPlaceArrowWindowAndBackground) {
    // Only the text is set, so this one stands for the defaults: no arrow, background on, window
    // in its own place.
    TutorialMessage plain;
    plain.message = "hello";
    // Every layout value here differs from the window's starting one, so a value that is not
    // applied, or not undone later, shows.
    TutorialMessage pointing;
    pointing.message = "the wheel";
    pointing.enableArrow = true;
    pointing.arrowPos.x = 330;
    pointing.arrowPos.y = 320;
    pointing.arrowPos.rot = 225;
    pointing.arrowPos.anchor = {0, 0};
    pointing.backgroundImage = false;
    pointing.customWindowPos = true;
    pointing.windowPosition.x = 10;
    pointing.windowPosition.y = -40;
    pointing.windowPosition.width = 400;
    pointing.windowPosition.height = 150;
    pointing.windowPosition.anchor = {0.5f, 1};
    TutorialMessage last;
    last.message = "never";
    // The plain message comes both before and after the pointing one: first to check the defaults,
    // then to check that they are restored.
    tutorial_->tutMessages = {plain, pointing, plain, last};
    panel_->SetActive(true);

    EXPECT_EQ(text_->text, "hello");
    EXPECT_FALSE(arrow_->gameObject().activeSelf());
    EXPECT_TRUE(back_->enabled());

    button_->Click();
    EXPECT_EQ(text_->text, "the wheel");
    ASSERT_TRUE(arrow_->gameObject().activeSelf());
    // The single anchor of the message goes to both corners, giving a point anchor with no
    // stretching.
    EXPECT_EQ(arrow_->anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(arrow_->anchorMax, (Vector2{0, 0}));
    EXPECT_EQ(arrow_->anchoredPosition, (Vector2{330, 320}));
    EXPECT_NEAR(arrow_->rotation(), 225, 1e-3);
    EXPECT_EQ(window_->anchorMin, (Vector2{0.5f, 1}));
    EXPECT_EQ(window_->anchoredPosition, (Vector2{10, -40}));
    EXPECT_EQ(window_->sizeDelta, (Vector2{400, 150}));
    EXPECT_FALSE(back_->enabled());

    // Back to the window's own place and size, arrow hidden.
    button_->Click();
    EXPECT_EQ(text_->text, "hello");
    EXPECT_FALSE(arrow_->gameObject().activeSelf());
    // SetUp gives the window no anchor, so the centre is what it had from the start and must get
    // back after (0.5, 1).
    EXPECT_EQ(window_->anchorMin, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(window_->anchoredPosition, (Vector2{0, 30}));
    EXPECT_EQ(window_->sizeDelta, (Vector2{600, 210}));
    EXPECT_NEAR(window_->rotation(), 0, 1e-3);
    EXPECT_TRUE(back_->enabled());
    EXPECT_EQ(completed, 0);

    // Third tap of a four message list: the first two led to the pointing and the repeated plain
    // message, and this one completes instead of showing the last.
    button_->Click();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_NE(text_->text, "never");
}

} // namespace
} // namespace furrow::testing
