/*
 * Tests the game's advert manager on top of the real advert service, from loading a scene to the
 * events the game receives. Start installs the settings, loads a scene whose builder creates the
 * manager, hooks recorders to the manager's static events and runs until both adverts are loaded.
 * Tests then show adverts, click buttons found by path, and compare the recorded event names from
 * Take. Fields that shape the scene, such as initializeSdk_, must be set before Start.
 */
#include "game/ads/TarvAdsManager.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow::testing {
namespace {

// A scene with an event system and a manager whose placeholder is
// "AdCanvas" with "FakeMessageText" and "CloseButton". Game events are
// recorded by name.
class TarvAdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        settings_.sdkKey = std::string(86, 'k');
        settings_.interstitialId = "inter-unit";
        settings_.rewardedId = "reward-unit";
        settings_.bannerId = "banner-unit";
        settings_.network.latencySeconds = 0.5;
        settings_.screen.interstitialSeconds = 2;
        settings_.screen.rewardedSeconds = 4;
        // The scene name picks the contents: "bare" has a manager but no event system, "empty" has
        // an event system but no manager, and other names have both.
        world_.SetSceneBuilder([this](World& w, Scene& s, std::string&) {
            if (s.name() != "bare") w.CreateObjectIn(s, "EventSystem").AddComponent<EventSystem>();
            if (s.name() != "empty") AddManager(w, s);
            return true;
        });
    }
    void TearDown() override { FreshApplication(); }

    // The canvas is a child of the manager, so its button is found at
    // TarvAdsManager/AdCanvas/CloseButton and it moves along when the manager outlives its scene.
    void AddManager(World& w, Scene& s) {
        GameObject& go = w.CreateObjectIn(s, "TarvAdsManager");
        auto& m = go.AddComponent<TarvAdsManager>();
        m.isNeedBanner = needBanner_;
        m.initializeSdk = initializeSdk_;
        GameObject& canvas = w.CreateObjectIn(s, "AdCanvas", &go.transform());
        canvas.AddComponent<Canvas>();
        w.CreateObjectIn(s, "FakeMessageText", &canvas.transform()).AddComponent<Text>();
        GameObject& close = w.CreateObjectIn(s, "CloseButton", &canvas.transform());
        close.AddComponent<Image>();
        close.AddComponent<Button>();
    }
    // Loads a scene and lets the SDK start: initialised, both adverts loaded.
    void Start(const std::string& scene = "menu") {
        // Has to precede the scene load, which creates the manager that takes its key and unit ids
        // from these settings.
        AdSettings::Override(settings_);
        ASSERT_TRUE(world_.LoadSceneNow(scene));
        // The events are static and not tied to one manager or fixture. Clearing them leaves the
        // three recorders below as the only listeners, so each event is noted once.
        for (Event<>* e : {&TarvAdsManager::IncentivizedComplited, &TarvAdsManager::IncentivizedIncomplited,
                           &TarvAdsManager::InterstitialCompleted})
            e->Clear();
        TarvAdsManager::IncentivizedComplited.AddCallback(
            this, [this] { events_.push_back("IncentivizedComplited"); });
        TarvAdsManager::IncentivizedIncomplited.AddCallback(
            this, [this] { events_.push_back("IncentivizedIncomplited"); });
        TarvAdsManager::InterstitialCompleted.AddCallback(
            this, [this] { events_.push_back("InterstitialCompleted"); });
        // Rounds up to 11 frames, 1.375 s: enough for 0.5 s of initialisation followed by 0.5 s of
        // loading.
        Run(1.3);
    }
    // Frames of an eighth of a second: exact in binary, so waits end on the frame they are due.
    void Run(double seconds) {
        // A part step counts as a whole one, so Run(0.1) plays a single frame of 0.125 s, the
        // usual way here to let pending callbacks arrive.
        for (double t = 0; t < seconds - 1e-9; t += kStep)
            world_.Frame(kStep);
    }
    // False when the object is missing or the button refuses the click, as the advert's close
    // button does during the countdown.
    bool Click(const std::string& path) {
        GameObject* go = world_.Find(path);
        return go && go->GetComponent<Button>()->Click();
    }
    std::vector<std::string> Take() { return std::exchange(events_, {}); }
    bool LogHas(const std::string& text) {
        bool found = false;
        for (const LogLine& l : Log::TakeRecent())
            found |= l.text.find(text) != std::string::npos;
        return found;
    }
    AdService& Sdk() { return world_.Get<AdService>(); }

    using Events = std::vector<std::string>;
    static constexpr double kStep = 0.125;
    World world_;
    AdSettings settings_;
    bool needBanner_ = false;
    bool initializeSdk_ = true;
    std::vector<std::string> events_;
};

// Also checks that hiding the placeholder at start raises no event, which the game would take for
// a finished advert.
TEST_F(TarvAdsManagerTest, StartsTheSdkAndKeepsBothAdvertsLoaded) {
    Start();
    TarvAdsManager* m = TarvAdsManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->maxRewardedId, "reward-unit");
    EXPECT_EQ(m->sdkKey, settings_.sdkKey);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_TRUE(TarvAdsManager::IsAvailableInterstitial());
    EXPECT_TRUE(TarvAdsManager::IsAvailableRewarded());
    EXPECT_TRUE(m->IsAvailableRewardedAds());
    // Hidden at start without announcing a completion.
    EXPECT_FALSE(m->adCanvasGO->activeSelf());
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(LogHas("EventSystem"));
}

// A failed load is asked for again 3 s later and fails after another 0.5 s, so failures are 3.5 s
// apart, exactly 28 frames. The time scale is 0 throughout, so the wait must use unscaled time.
TEST_F(TarvAdsManagerTest, FailedLoadsRetryEveryThreeSecondsEvenWhilePaused) {
    settings_.network.fillRate = 0;
    Start();
    std::vector<double> failures;
    Sdk().rewarded.LoadFailed.AddCallback(this, [&](const std::string& id, int code) {
        EXPECT_EQ(id, "reward-unit");
        EXPECT_EQ(code, AdService::kNoFill);
        failures.push_back(world_.unscaledTime());
    });
    world_.SetTimeScale(0); // an open shop stops the game clock
    Run(12);
    ASSERT_GE(failures.size(), 3u);
    for (std::size_t i = 1; i < failures.size(); ++i)
        EXPECT_DOUBLE_EQ(failures[i] - failures[i - 1], 3 + settings_.network.latencySeconds);
    EXPECT_FALSE(TarvAdsManager::IsAvailableRewarded());

    // Once the network fills again, a later retry brings an advert (the
    // request in flight may still fail).
    settings_.network.fillRate = 1;
    Sdk().Configure(settings_);
    // The request in flight ends within 0.5 s, the retry follows 3 s later and takes 0.5 s: about
    // 4 s at worst, well within 7.5.
    Run(7.5);
    EXPECT_TRUE(TarvAdsManager::IsAvailableRewarded());
    EXPECT_TRUE(TarvAdsManager::IsAvailableInterstitial());
}

TEST_F(TarvAdsManagerTest, DisplayFailureReloadsAtOnce) {
    Start();
    TarvAdsManager* m = TarvAdsManager::Instance();
    m->ShowInterstitial();
    Run(0.1);
    EXPECT_FALSE(TarvAdsManager::IsAvailableInterstitial());
    // Refused: another advert is on screen. The manager asks for a new one at once.
    m->ShowInterstitial();
    // Six frames, 0.75 s: longer than the 0.5 s latency but far short of the 3 s retry, so only an
    // immediate reload passes. The first advert is still open, so no completion is due.
    Run(0.7);
    EXPECT_TRUE(Sdk().IsShowing());
    EXPECT_TRUE(TarvAdsManager::IsAvailableInterstitial());
    EXPECT_TRUE(Take().empty());
}

// Follows one interstitial through its life: a click during the countdown is refused, a later one
// removes the screen at once, the completion arrives on the next frame, and a replacement is
// loaded after the latency.
TEST_F(TarvAdsManagerTest, ClosedInterstitialCompletesAndReloads) {
    Start();
    TarvAdsManager::Instance()->ShowInterstitial();
    Run(0.1);
    ASSERT_NE(world_.Find("AdScreen/CloseButton"), nullptr);
    // Only one 0.125 s frame has passed, so the 2 s countdown still reads 2.
    EXPECT_EQ(Sdk().screen().status(), "Close in 2");
    EXPECT_FALSE(Click("AdScreen/CloseButton")); // not before the countdown
    Run(2);
    EXPECT_TRUE(Click("AdScreen/CloseButton"));
    EXPECT_EQ(world_.Find("AdScreen"), nullptr);
    Run(0.1);
    EXPECT_EQ(Take(), Events{"InterstitialCompleted"});
    EXPECT_FALSE(TarvAdsManager::IsAvailableInterstitial());
    Run(0.6);
    EXPECT_TRUE(TarvAdsManager::IsAvailableInterstitial());
}

TEST_F(TarvAdsManagerTest, WatchedRewardedPaysAndClosesThenANewOneIsRequested) {
    Start();
    TarvAdsManager::Instance()->ShowRewarded();
    // 33 frames, 4.125 s, just past the 4 s countdown. The reward event arrives while the advert
    // is still on screen.
    Run(4.1);
    EXPECT_EQ(Sdk().screen().status(), "Reward earned");
    EXPECT_EQ(Take(), Events{"IncentivizedComplited"});
    EXPECT_TRUE(Click("AdScreen/CloseButton"));
    Run(0.1);
    // Closing raises IncentivizedIncomplited even after a paid view, so a listener cannot read it
    // as proof that no reward was given.
    EXPECT_EQ(Take(), Events{"IncentivizedIncomplited"});
    // Requested at once after the reward; the earn buttons wait for the network.
    EXPECT_FALSE(TarvAdsManager::IsAvailableRewarded());
    // Three frames have now passed since the click, 0.375 s, less than the 0.5 s latency. The
    // advert can only be here because its request went out with the reward at 4 s, not at the
    // close.
    Run(0.25);
    EXPECT_TRUE(TarvAdsManager::IsAvailableRewarded());
}

// After 1 s of 4 the status reads 3 and the close button already works. With no reward to trigger
// it, the reload starts from the close.
TEST_F(TarvAdsManagerTest, RewardedClosedEarlyPaysNothing) {
    Start();
    TarvAdsManager::Instance()->ShowRewarded();
    Run(1);
    EXPECT_EQ(Sdk().screen().status(), "Reward in 3");
    EXPECT_TRUE(Click("AdScreen/CloseButton"));
    Run(0.1);
    EXPECT_EQ(Take(), Events{"IncentivizedIncomplited"});
    EXPECT_FALSE(TarvAdsManager::IsAvailableRewarded());
    Run(0.6);
    EXPECT_TRUE(TarvAdsManager::IsAvailableRewarded());
    // Runs past the end of the abandoned countdown to catch a late reward.
    Run(5);
    EXPECT_TRUE(Take().empty());
}

// In debug mode both show calls open the manager's own canvas, differing only in the text. Closing
// it raises InterstitialCompleted in either case, so a rewarded placeholder gives no reward.
TEST_F(TarvAdsManagerTest, DebugModeShowsThePlaceholderAndNeverPays) {
    settings_.debugAds = true;
    Start();
    TarvAdsManager* m = TarvAdsManager::Instance();
    ASSERT_TRUE(m->isDebugAds);
    struct Case {
        void (TarvAdsManager::*show)();
        const char* text;
    } cases[] = {{&TarvAdsManager::ShowRewarded, "Incentivized"},
                 {&TarvAdsManager::ShowInterstitial, "Interstitial"}};
    for (const Case& c : cases) {
        (m->*c.show)();
        EXPECT_TRUE(m->adCanvasGO->activeSelf());
        EXPECT_EQ(m->fakeAdevertText->text, c.text);
        EXPECT_EQ(world_.Find("AdScreen"), nullptr); // the SDK shows nothing
        // Longer than either countdown: waiting does not turn the placeholder into a paid view.
        Run(5);
        EXPECT_TRUE(Click("TarvAdsManager/AdCanvas/CloseButton"));
        EXPECT_FALSE(m->adCanvasGO->activeSelf());
        EXPECT_EQ(Take(), Events{"InterstitialCompleted"});
    }
    // Closing what is not shown completes nothing.
    m->ClosePlaceholder();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TarvAdsManagerTest, ManagerSurvivesSceneLoadsAndDuplicatesRemoveThemselves) {
    Start();
    TarvAdsManager* first = TarvAdsManager::Instance();
    EXPECT_EQ(first->gameObject().scene(), &world_.persistentScene());
    // Drops the lines logged so far, so that the check below sees only what loading "bare" adds.
    Log::TakeRecent();

    // "bare" holds a manager but no event system: a duplicate that went on
    // would complain about it.
    ASSERT_TRUE(world_.LoadSceneNow("bare"));
    EXPECT_EQ(TarvAdsManager::Instance(), first);
    EXPECT_FALSE(LogHas("EventSystem"));
    // Gives the duplicate two frames to be gone before the managers are counted.
    Run(0.2);
    EXPECT_EQ(world_.FindObjectsOfType<TarvAdsManager>(true), std::vector<TarvAdsManager*>{first});

    // This scene brings no manager, so the instance found afterwards can only be the one carried
    // over.
    ASSERT_TRUE(world_.LoadSceneNow("empty"));
    Run(0.2);
    EXPECT_EQ(TarvAdsManager::Instance(), first);
    // One manager listens: one completion per closed advert.
    first->ShowInterstitial();
    Run(2.1);
    EXPECT_TRUE(Click("AdScreen/CloseButton"));
    Run(0.1);
    EXPECT_EQ(Take(), Events{"InterstitialCompleted"});
}

// The counterpart of the duplicate case: here the manager from "bare" is the first one, so it does
// check for an event system, complains in the log and still stays in place.
TEST_F(TarvAdsManagerTest, SceneWithoutEventSystemIsReported) {
    Start("bare");
    EXPECT_TRUE(LogHas("It seems that the scene doesn't have EventSystem."));
    EXPECT_NE(TarvAdsManager::Instance(), nullptr);
}

TEST_F(TarvAdsManagerTest, BannerShowsTwoSecondsLaterOnlyWhenNeeded) {
    Start();
    TarvAdsManager* m = TarvAdsManager::Instance();
    m->ShowBanner();
    // Longer than the 2 s delay, so the banner is absent because of isNeedBanner and not because
    // it is early.
    Run(3);
    EXPECT_FALSE(Sdk().IsBannerShowing("banner-unit"));

    m->isNeedBanner = true;
    m->ShowBanner();
    // Brackets the delay: 1.75 s is still too early, 2.25 s is past it.
    Run(1.75);
    EXPECT_FALSE(Sdk().IsBannerShowing("banner-unit"));
    Run(0.5);
    EXPECT_TRUE(Sdk().IsBannerShowing("banner-unit"));
    EXPECT_EQ(Sdk().BannerPositionOf("banner-unit"), BannerPosition::BottomCenter);
    m->HideBanner();
    EXPECT_FALSE(Sdk().IsBannerShowing("banner-unit"));

    // Hidden before it appeared: it does not appear.
    m->ShowBanner();
    Run(1);
    // Hides during the delay. The check at 1 + 2 = 3 s shows that the pending show was cancelled,
    // not merely hidden early.
    m->HideBanner();
    Run(2);
    EXPECT_FALSE(Sdk().IsBannerShowing("banner-unit"));
}

TEST_F(TarvAdsManagerTest, WithTheSdkSwitchedOffNothingIsAvailable) {
    // Set before Start because the scene builder copies it into the manager.
    initializeSdk_ = false;
    Start();
    Run(2);
    EXPECT_FALSE(Sdk().IsInitialized());
    EXPECT_FALSE(TarvAdsManager::IsAvailableRewarded());
    TarvAdsManager::Instance()->ShowRewarded();
    // Outlasts the 4 s a rewarded advert would take, so neither a screen nor a late event can be
    // missed.
    Run(6);
    EXPECT_EQ(world_.Find("AdScreen"), nullptr);
    EXPECT_TRUE(Take().empty());
}

// Uses no fixture and loads no scene. It relies on Instance() being null again after earlier
// tests, so a manager left behind by one of them would show up here.
TEST(TarvAdsManagerAbsent, NothingIsAvailableWithoutAManager) {
    World world;
    EXPECT_EQ(TarvAdsManager::Instance(), nullptr);
    EXPECT_FALSE(TarvAdsManager::IsAvailableRewarded());
    EXPECT_FALSE(TarvAdsManager::IsAvailableInterstitial());
}

} // namespace
} // namespace furrow::testing
