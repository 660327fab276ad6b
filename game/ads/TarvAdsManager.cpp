/*
 * Runs adverts through a cycle of load, show and reload, and passes the results on through static
 * events that belong to no single manager. Awake settles which manager is live and copies the
 * settings, Start hooks up the SDK and starts it, and only the SdkInitialized callback subscribes
 * to the advert events and asks for the first loads. From then on the SDK's callbacks drive the
 * reloading. In debug mode a placeholder screen is shown in place of full-screen adverts.
 * OnDestroy takes the subscriptions back.
 */
#include "game/ads/TarvAdsManager.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <functional>

namespace furrow {

Ref<TarvAdsManager> TarvAdsManager::instance_;
Event<> TarvAdsManager::IncentivizedComplited;
Event<> TarvAdsManager::IncentivizedIncomplited;
Event<> TarvAdsManager::InterstitialCompleted;

namespace {
// The step is taken by value, so the coroutine keeps its own copy through the wait; a reference
// could dangle once the caller has returned.
Routine AfterReal(float seconds, std::function<void()> step) {
    co_await WaitRealSeconds{seconds};
    step();
}
} // namespace

TarvAdsManager* TarvAdsManager::Instance() { return instance_.get(); }

void TarvAdsManager::ResetClassState() {
    instance_.reset();
    IncentivizedComplited.Clear();
    IncentivizedIncomplited.Clear();
    InterstitialCompleted.Clear();
}

AdService& TarvAdsManager::Sdk() const { return gameObject().world().Get<AdService>(); }

void TarvAdsManager::Awake() {
    if (instance_ && instance_.get() != this) {
        // Marks the newcomer before destroying it, because Start and OnDestroy check the flag: a
        // duplicate must neither start the SDK again nor remove subscriptions it never made.
        duplicate_ = true;
        gameObject().world().Destroy(&gameObject());
        return;
    }
    instance_.reset(this);
    gameObject().world().DontDestroyOnLoad(gameObject());

    const AdSettings& settings = AdSettings::Current();
    // These are copies, so a later change to AdSettings does not reach this manager.
    isDebugAds = settings.debugAds;
    maxInterstitialId = settings.interstitialId;
    maxRewardedId = settings.rewardedId;
    maxBannerId = settings.bannerId;
    sdkKey = settings.sdkKey;

    if (!EventSystem::current()) Log::Error("It seems that the scene doesn't have EventSystem.");

    if (Transform* canvas = transform().Find("AdCanvas")) {
        adCanvasGO.reset(&canvas->gameObject());
        if (Transform* text = canvas->FindDeep("FakeMessageText"))
            fakeAdevertText.reset(text->gameObject().GetComponent<Text>());
        if (Transform* button = canvas->FindDeep("CloseButton"))
            fakeAdevertButton.reset(button->gameObject().GetComponent<Button>());
        if (fakeAdevertButton)
            fakeAdevertButton->AddListener(this, &TarvAdsManager::ClosePlaceholder);
        else
            Log::Warning("TarvAdsManager: the placeholder has no \"CloseButton\"");
        // Hidden at start; nothing was shown, so nothing completes.
        adCanvasGO->SetActive(false);
    } else {
        Log::Warning("TarvAdsManager: no \"AdCanvas\" placeholder under " + gameObject().name());
    }
}

void TarvAdsManager::Start() {
    if (duplicate_ || !initializeSdk) return;
    AdService& sdk = Sdk();
    // Subscribes and sets the key before initialising, so that the callback is not missed even if
    // the SDK reports back from within InitializeSdk.
    sdk.SdkInitialized.Add(this, &TarvAdsManager::OnSdkInitialized);
    sdk.SetSdkKey(sdkKey);
    sdk.InitializeSdk();
}

void TarvAdsManager::OnDestroy() {
    if (duplicate_) return;
    // Uses TryGet and not Sdk, as the world may have no ad service by now; then there is nothing
    // left to unsubscribe from.
    AdService* sdk = gameObject().world().TryGet<AdService>();
    if (!sdk) return;
    sdk->SdkInitialized.RemoveAll(this);
    for (AdService::FullscreenCallbacks* c : {&sdk->interstitial, &sdk->rewarded}) {
        c->Loaded.RemoveAll(this);
        c->LoadFailed.RemoveAll(this);
        c->Displayed.RemoveAll(this);
        c->DisplayFailed.RemoveAll(this);
        c->Hidden.RemoveAll(this);
    }
    sdk->RewardReceived.RemoveAll(this);
}

RoutineId TarvAdsManager::AfterRealSeconds(float seconds, std::function<void()> step) {
    return StartRoutine(AfterReal(seconds, std::move(step)));
}

void TarvAdsManager::OnSdkInitialized() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// ---- interstitial

void TarvAdsManager::InitializeInterstitialAds() {
    AdService::FullscreenCallbacks& c = Sdk().interstitial;
    c.Loaded.Add(this, &TarvAdsManager::OnInterstitialLoaded);
    c.LoadFailed.Add(this, &TarvAdsManager::OnInterstitialLoadFailed);
    c.DisplayFailed.Add(this, &TarvAdsManager::OnInterstitialDisplayFailed);
    c.Hidden.Add(this, &TarvAdsManager::OnInterstitialHidden);
    LoadInterstitial();
}

void TarvAdsManager::LoadInterstitial() { Sdk().LoadInterstitial(maxInterstitialId); }

void TarvAdsManager::OnInterstitialLoaded(const std::string& adUnitId) {
    Log::Debug("TarvAdsManager: interstitial " + adUnitId + " loaded");
}

void TarvAdsManager::OnInterstitialLoadFailed(const std::string& adUnitId, int errorCode) {
    Log::Debug("TarvAdsManager: interstitial " + adUnitId + " failed to load: " + std::to_string(errorCode));
    // Each failure books one more try after kReloadDelay, with no limit on their number: while
    // loads keep failing, a new request follows three seconds after each failure.
    AfterRealSeconds(kReloadDelay, [this] { LoadInterstitial(); });
}

// Unlike a failed load, a failed display asks for a new advert at once, without the delay.
void TarvAdsManager::OnInterstitialDisplayFailed(const std::string&, int) { LoadInterstitial(); }

void TarvAdsManager::OnInterstitialHidden(const std::string&) {
    InterstitialCompleted();
    LoadInterstitial();
}

// ---- rewarded

void TarvAdsManager::InitializeRewardedAds() {
    AdService& sdk = Sdk();
    AdService::FullscreenCallbacks& c = sdk.rewarded;
    c.Loaded.Add(this, &TarvAdsManager::OnRewardedAdLoaded);
    c.LoadFailed.Add(this, &TarvAdsManager::OnRewardedAdLoadFailed);
    c.Displayed.Add(this, &TarvAdsManager::OnRewardedAdDisplayed);
    c.DisplayFailed.Add(this, &TarvAdsManager::OnRewardedAdDisplayFailed);
    c.Hidden.Add(this, &TarvAdsManager::OnRewardedAdHidden);
    sdk.RewardReceived.Add(this, &TarvAdsManager::OnRewardedAdReceivedReward);
    LoadRewardedAd();
}

void TarvAdsManager::LoadRewardedAd() { Sdk().LoadRewardedAd(maxRewardedId); }

void TarvAdsManager::OnRewardedAdLoaded(const std::string& adUnitId) {
    Log::Debug("TarvAdsManager: rewarded " + adUnitId + " loaded");
}

void TarvAdsManager::OnRewardedAdLoadFailed(const std::string& adUnitId, int errorCode) {
    Log::Debug("TarvAdsManager: rewarded " + adUnitId + " failed to load: " + std::to_string(errorCode));
    AfterRealSeconds(kReloadDelay, [this] { LoadRewardedAd(); });
}

void TarvAdsManager::OnRewardedAdDisplayed(const std::string& adUnitId) {
    Log::Debug("TarvAdsManager: rewarded " + adUnitId + " displayed");
}

void TarvAdsManager::OnRewardedAdDisplayFailed(const std::string&, int) { LoadRewardedAd(); }

void TarvAdsManager::OnRewardedAdHidden(const std::string&) {
    // Raised at every close without checking whether a reward was earned, so listeners must read
    // it as closed and not as refused. The reward has its own event below.
    IncentivizedIncomplited();
    LoadRewardedAd();
}

void TarvAdsManager::OnRewardedAdReceivedReward(const std::string&, const AdReward&) {
    IncentivizedComplited();
    LoadRewardedAd();
}

// ---- game-facing

void TarvAdsManager::ShowInterstitial() {
    if (isDebugAds)
        ShowPlaceholder("Interstitial");
    else
        Sdk().ShowInterstitial(maxInterstitialId);
}

void TarvAdsManager::ShowRewarded() {
    if (isDebugAds)
        ShowPlaceholder("Incentivized");
    else
        Sdk().ShowRewardedAd(maxRewardedId);
}

bool TarvAdsManager::IsAvailableRewarded() {
    // The static form can be called without a manager, and answers false when there is none.
    TarvAdsManager* m = Instance();
    return m && m->IsAvailableRewardedAds();
}

bool TarvAdsManager::IsAvailableInterstitial() {
    TarvAdsManager* m = Instance();
    return m && m->IsAvailableInterstitialAds();
}

bool TarvAdsManager::IsAvailableRewardedAds() const { return Sdk().IsRewardedAdReady(maxRewardedId); }

bool TarvAdsManager::IsAvailableInterstitialAds() const {
    return Sdk().IsInterstitialReady(maxInterstitialId);
}

void TarvAdsManager::ShowBanner() {
    if (!isNeedBanner) return;
    // Cancels a wait still running, so quick repeated calls give one banner, timed from the last
    // call: calls at 0 and 1 seconds show it at 3 seconds.
    StopRoutine(bannerRoutine_);
    bannerRoutine_ = AfterRealSeconds(kBannerDelay, [this] {
        AdService& sdk = Sdk();
        sdk.CreateBanner(maxBannerId, maxBannerType);
        sdk.ShowBanner(maxBannerId);
    });
}

void TarvAdsManager::HideBanner() {
    // The pending wait must be stopped as well as the banner destroyed. Otherwise hiding one
    // second after ShowBanner would be undone when the delay ran out a second later.
    StopRoutine(bannerRoutine_);
    Sdk().DestroyBanner(maxBannerId);
}

void TarvAdsManager::ShowPlaceholder(const std::string& text) {
    if (!adCanvasGO) {
        Log::Warning("TarvAdsManager: no placeholder to show \"" + text + "\"");
        return;
    }
    adCanvasGO->SetActive(true);
    if (fakeAdevertText) fakeAdevertText->text = text;
}

void TarvAdsManager::ClosePlaceholder() {
    // The check keeps a second press from completing twice. The screen is hidden before the event
    // is raised, so a listener that calls ShowPlaceholder again gets a screen that stays open.
    if (!adCanvasGO || !adCanvasGO->activeSelf()) return;
    adCanvasGO->SetActive(false);
    InterstitialCompleted();
}

} // namespace furrow
