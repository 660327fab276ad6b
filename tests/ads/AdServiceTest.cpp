/*
 * Drives the advert service through a real World and checks the order and text of its callbacks.
 * SetUp shortens the service's delays and hooks its events to recorders, which append one line
 * each to seen_. A test then calls the service, advances time with Run or a single Frame, and
 * compares what Take returns. Nothing waits on the wall clock, as time passes only through
 * world_.Frame. Tests that need adverts call Initialise first, which also consumes the "init"
 * line.
 */
#include "engine/services/AdService.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace furrow::testing {
namespace {

// 86 characters, the length the service accepts; RefusesMalformedKeys shows 85 and 87 being turned
// down.
const std::string kKey(86, 'k');

// Every callback of the service as one line, in arrival order.
class AdServiceTest : public ::testing::Test {
protected:
    // The delays are chosen against the 0.1 s step of Run: a reply is due after 0.5 s, so Run(0.4)
    // ends before it and Run(0.6) after it. Tests that edit settings_ later call Configure again
    // to put the change into effect.
    void SetUp() override {
        Log::ResetClassState();
        Log::SetEcho(false);
        settings_.network.latencySeconds = 0.5;
        settings_.screen.interstitialSeconds = 2;
        settings_.screen.rewardedSeconds = 4;
        service_.Configure(settings_);
        service_.SdkInitialized.AddCallback(this, [this] { seen_.push_back("init"); });
        Record(service_.interstitial, "i");
        Record(service_.rewarded, "r");
        service_.RewardReceived.AddCallback(this, [this](const std::string& id, const AdReward& r) {
            seen_.push_back("r.reward " + id + " " + r.label + " " + std::to_string(r.amount));
        });
    }
    void TearDown() override { Log::ResetClassState(); }

    // The prefix is captured by value because the callbacks run long after this call has returned,
    // when a reference to p would dangle.
    void Record(AdService::FullscreenCallbacks& c, const std::string& p) {
        c.Loaded.AddCallback(this,
                             [this, p](const std::string& id) { seen_.push_back(p + ".loaded " + id); });
        c.LoadFailed.AddCallback(this, [this, p](const std::string& id, int code) {
            seen_.push_back(p + ".loadFailed " + id + " " + std::to_string(code));
        });
        c.Displayed.AddCallback(
            this, [this, p](const std::string& id) { seen_.push_back(p + ".displayed " + id); });
        c.DisplayFailed.AddCallback(this, [this, p](const std::string& id, int code) {
            seen_.push_back(p + ".displayFailed " + id + " " + std::to_string(code));
        });
        c.Hidden.AddCallback(this,
                             [this, p](const std::string& id) { seen_.push_back(p + ".hidden " + id); });
    }
    // Advances whole frames, rounding a part frame up. The 1e-9 margin absorbs the error of adding
    // 0.1 repeatedly: after ten steps t is 0.9999999999999999, and without the margin Run(1) would
    // play an eleventh frame.
    void Run(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += step)
            world_.Frame(step);
    }
    // Returns the lines since the last Take and leaves seen_ empty, so each expectation covers
    // only its own stretch of time.
    std::vector<std::string> Take() { return std::exchange(seen_, {}); }
    // Plays 0.6 s to get past the 0.5 s latency. A failed ASSERT_EQ leaves only this helper; the
    // calling test goes on.
    void Initialise() {
        service_.SetSdkKey(kKey);
        service_.InitializeSdk();
        Run(0.6);
        ASSERT_EQ(Take(), std::vector<std::string>{"init"});
    }

    // Must stay above service_, which is initialised from it: members are built in declaration
    // order.
    World world_;
    AdSettings settings_;
    AdService& service_ = world_.Get<AdService>();
    std::vector<std::string> seen_;
};

using Lines = std::vector<std::string>;

// Checks both sides of the 0.5 s latency, at 0.4 s and at 0.6 s, with game time stopped. The
// second InitializeSdk must not announce itself again, so one "init" remains after another second.
TEST_F(AdServiceTest, InitialisesAfterTheLatencyOnTheRealClock) {
    service_.SetSdkKey(kKey);
    service_.InitializeSdk();
    world_.SetTimeScale(0); // a paused game does not pause the network
    Run(0.4);
    EXPECT_FALSE(service_.IsInitialized());
    EXPECT_TRUE(Take().empty());
    Run(0.2);
    EXPECT_TRUE(service_.IsInitialized());
    service_.InitializeSdk();
    Run(1);
    EXPECT_EQ(Take(), Lines{"init"});
}

// Covers an empty key, keys one short and one long, and two of the right length, 85 + 1, whose
// last character is not allowed. A refused key gives no callback at all.
TEST_F(AdServiceTest, RefusesMalformedKeys) {
    for (std::string key : {std::string(), std::string(85, 'a'), std::string(87, 'a'),
                            std::string(85, 'a') + "!", std::string(85, 'a') + " "}) {
        service_.SetSdkKey(key);
        service_.InitializeSdk();
        Run(1);
        EXPECT_FALSE(service_.IsInitialized()) << key;
    }
    EXPECT_TRUE(Take().empty());
    // 40 + 40 + 6 = 86 characters, showing that capitals, digits, hyphen and underscore are
    // accepted.
    EXPECT_TRUE(AdSettings::IsValidSdkKey(std::string(40, 'A') + std::string(40, '9') + "-_-_-_"));
}

// The repeated request for "inter" is made while the first is still running and must fold into it,
// while the rewarded request runs beside it. Hence one loaded line for each format at the end.
TEST_F(AdServiceTest, LoadsFillAfterTheLatencyAndOneRequestRunsAtATime) {
    Initialise();
    service_.LoadInterstitial("inter");
    service_.LoadInterstitial("inter");
    service_.LoadRewardedAd("reward");
    Run(0.4);
    EXPECT_FALSE(service_.IsInterstitialReady("inter"));
    EXPECT_TRUE(Take().empty());
    Run(0.2);
    EXPECT_TRUE(service_.IsInterstitialReady("inter"));
    EXPECT_TRUE(service_.IsRewardedAdReady("reward"));
    // Formats keep their own units.
    EXPECT_FALSE(service_.IsRewardedAdReady("inter"));
    // A loaded advert stays loaded; loading it again asks nothing.
    service_.LoadInterstitial("inter");
    // Twice the latency, so a request wrongly sent for the loaded advert would have added a line
    // by now.
    Run(1);
    EXPECT_EQ(Take(), (Lines{"i.loaded inter", "r.loaded reward"}));
}

// The second case sets both rates to 1 and still expects -1000, so a failure wins over a fill.
TEST_F(AdServiceTest, LoadFailuresCarryTheirCodes) {
    struct Case {
        double fill, failure;
        std::string line;
    } cases[] = {{0, 0, "i.loadFailed inter 204"}, {1, 1, "i.loadFailed inter -1000"}};
    Initialise();
    for (const Case& c : cases) {
        settings_.network.fillRate = c.fill;
        settings_.network.failureRate = c.failure;
        service_.Configure(settings_);
        service_.LoadInterstitial("inter");
        Run(0.6);
        EXPECT_EQ(Take(), Lines{c.line});
        EXPECT_FALSE(service_.IsInterstitialReady("inter"));
    }
}

// Plays 40 rounds and notes F for a fill and a dot for none. Configuring with a seed must restart
// the sequence, or the second run with 7 would continue the first and differ.
TEST_F(AdServiceTest, ASeedRepeatsTheSameNetwork) {
    auto outcomes = [this](std::uint32_t seed) {
        settings_.network.fillRate = 0.5;
        settings_.network.failureRate = 0.2;
        settings_.network.seed = seed;
        service_.Configure(settings_);
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            service_.LoadInterstitial("inter");
            Run(0.6);
            pattern += service_.IsInterstitialReady("inter") ? 'F' : '.';
            // A loaded advert has to be used up, since loading it again would ask nothing and
            // every later round would read F. 2.1 s outlasts the 2 s countdown, so Close is
            // accepted.
            if (service_.IsInterstitialReady("inter")) {
                service_.ShowInterstitial("inter");
                Run(2.1);
                service_.Close();
                Run(0.1);
            }
        }
        Take();
        return pattern;
    };
    Initialise();
    std::string first = outcomes(7);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(outcomes(8), first);
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
}

// Walks through three refusals in turn: -5 before initialisation, -24 when nothing is loaded, and
// -23 while another advert is on screen. Each is reported through DisplayFailed on the next frame.
TEST_F(AdServiceTest, RefusedShowsReportDisplayFailed) {
    service_.ShowInterstitial("inter");
    Run(0.1);
    EXPECT_EQ(Take(), Lines{"i.displayFailed inter -5"});
    Initialise();
    service_.ShowRewardedAd("reward");
    Run(0.1);
    EXPECT_EQ(Take(), Lines{"r.displayFailed reward -24"});
    service_.LoadInterstitial("inter");
    service_.LoadRewardedAd("reward");
    Run(0.6);
    Take();
    service_.ShowInterstitial("inter");
    service_.ShowRewardedAd("reward");
    Run(0.1);
    EXPECT_EQ(Take(), (Lines{"i.displayed inter", "r.displayFailed reward -23"}));
    // The refused rewarded advert is still there for later.
    EXPECT_TRUE(service_.IsRewardedAdReady("reward"));
}

// The service changes state within the call but holds the callback for the next frame, so a caller
// is never re-entered from its own ShowInterstitial. Even a 0.01 s frame is enough to deliver it.
TEST_F(AdServiceTest, CallbacksNeverArriveInsideTheCall) {
    Initialise();
    service_.LoadInterstitial("inter");
    Run(0.6);
    Take();
    service_.ShowInterstitial("inter");
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(service_.IsShowing());
    world_.Frame(0.01);
    EXPECT_EQ(Take(), Lines{"i.displayed inter"});
}

// The advert stops being ready as soon as it is shown. Close is ignored halfway through the
// countdown and works after 1 + 1.1 = 2.1 s, past the 2 s set in SetUp.
TEST_F(AdServiceTest, InterstitialClosesOnlyAfterItsCountdown) {
    Initialise();
    service_.LoadInterstitial("inter");
    Run(0.6);
    service_.ShowInterstitial("inter");
    EXPECT_FALSE(service_.IsInterstitialReady("inter"));
    EXPECT_EQ(service_.ShowingFormat(), AdFormat::Interstitial);
    Run(1);
    // The tolerance allows for one 0.1 s frame more or less in the countdown.
    EXPECT_NEAR(service_.SecondsLeft(), 1, 0.15);
    EXPECT_FALSE(service_.CanClose());
    service_.Close();
    EXPECT_TRUE(service_.IsShowing());
    Run(1.1);
    EXPECT_TRUE(service_.CanClose());
    service_.Close();
    EXPECT_FALSE(service_.IsShowing());
    Run(0.1);
    EXPECT_EQ(Take(), (Lines{"i.loaded inter", "i.displayed inter", "i.hidden inter"}));
}

// Unlike an interstitial, a rewarded advert can be closed at any point tried here, at the price of
// the reward.
TEST_F(AdServiceTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
    settings_.reward = AdReward{"gold", 7};
    service_.Configure(settings_);
    Initialise();
    service_.LoadRewardedAd("reward");
    Run(0.6);
    Take();

    // Closed early: hidden, no reward.
    service_.ShowRewardedAd("reward");
    // Half a second short of the 4 s countdown. The five seconds after Close run past its end, to
    // catch a reward that arrives late.
    Run(3.5);
    EXPECT_TRUE(service_.CanClose());
    service_.Close();
    Run(5);
    EXPECT_EQ(Take(), (Lines{"r.displayed reward", "r.hidden reward"}));
    EXPECT_FALSE(service_.IsRewardedAdReady("reward"));

    // Watched: the reward, then hidden when closed.
    service_.LoadRewardedAd("reward");
    Run(0.6);
    service_.ShowRewardedAd("reward");
    Run(4.1);
    EXPECT_EQ(Take(), (Lines{"r.loaded reward", "r.displayed reward", "r.reward reward gold 7"}));
    service_.Close();
    Run(0.1);
    EXPECT_EQ(Take(), Lines{"r.hidden reward"});
}

// Presses the close button from a frame's update, before the late part.
class CloseButtonPress : public Component {
public:
    bool armed = false;
    // The exchange disarms the button as it fires, so one arming gives exactly one Close.
    void Update() override {
        if (std::exchange(armed, false)) gameObject().world().Get<AdService>().Close();
    }
};

// After 3.9 s about 0.1 s of the countdown is left, and the 0.2 s frame crosses its end. Close
// comes from Update in that same frame, yet the reward must still be paid, and before the hidden
// line.
TEST_F(AdServiceTest, ClosingInTheFrameTheCountdownRunsOutStillPays) {
    auto& press = world_.CreateObject("Player").AddComponent<CloseButtonPress>();
    Initialise();
    service_.LoadRewardedAd("reward");
    Run(0.6);
    service_.ShowRewardedAd("reward");
    Run(3.9);
    Take();
    press.armed = true;
    world_.Frame(0.2);
    // The test sets no reward of its own, so this is the default one.
    EXPECT_EQ(Take(), (Lines{"r.reward reward coins 50", "r.hidden reward"}));
}

// Runs without initialising the SDK. A show before the banner exists is not remembered: creating
// it afterwards leaves it hidden until the next ShowBanner. Destroying it also drops its position,
// which then reads as nullopt.
TEST_F(AdServiceTest, BannersAreCreatedShownAndDestroyed) {
    EXPECT_FALSE(service_.IsBannerShowing("banner"));
    service_.ShowBanner("banner");
    EXPECT_FALSE(service_.IsBannerShowing("banner"));
    service_.CreateBanner("banner", BannerPosition::TopCenter);
    EXPECT_EQ(service_.BannerPositionOf("banner"), BannerPosition::TopCenter);
    EXPECT_FALSE(service_.IsBannerShowing("banner"));
    service_.ShowBanner("banner");
    EXPECT_TRUE(service_.IsBannerShowing("banner"));
    service_.DestroyBanner("banner");
    EXPECT_FALSE(service_.IsBannerShowing("banner"));
    EXPECT_EQ(service_.BannerPositionOf("banner"), std::nullopt);
}

} // namespace
} // namespace furrow::testing
