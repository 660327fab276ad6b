#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"

#include <functional>
#include <string>

namespace furrow {

class Button;
class Text;

// The game's one door to the advertising SDK: initialises it, keeps one
// interstitial and one rewarded advert loaded, reloading after every use or
// failure, shows them on request, shows and removes the banner, and turns
// the SDK's callbacks into the game's events. The first manager created
// survives scene loads; later ones remove themselves.
//
// The account's key and ad-unit ids and the debug switch come from the ad
// settings file, not from the scene.
class TarvAdsManager : public Component {
public:
    static constexpr float kReloadDelay = 3; // real seconds
    static constexpr float kBannerDelay = 2; // real seconds

    // Set from the ad settings when the manager is created.
    bool isDebugAds = false;
    std::string maxInterstitialId;
    std::string maxRewardedId;
    std::string maxBannerId;
    std::string sdkKey;

    // Designer settings.
    bool isNeedBanner = false;
    BannerPosition maxBannerType = BannerPosition::BottomCenter;
    bool initializeSdk = true;

    // The placeholder screen of debug mode.
    Ref<GameObject> adCanvasGO;
    Ref<Text> fakeAdevertText;
    Ref<Button> fakeAdevertButton;

    // The player earned the reward of a rewarded advert.
    static Event<> IncentivizedComplited;
    // A rewarded advert was closed.
    static Event<> IncentivizedIncomplited;
    // An interstitial advert, or the placeholder screen, was closed.
    static Event<> InterstitialCompleted;

    template <class V> void Fields(V& v) {
        v("isNeedBanner", isNeedBanner);
        v("maxBannerType", maxBannerType);
        v("initializeSdk", initializeSdk);
    }
    template <class O> static void Operations(O& o) {
        o("ShowInterstitial", &TarvAdsManager::ShowInterstitial);
        o("ShowRewarded", &TarvAdsManager::ShowRewarded);
        o("IsAvailableRewardedAds", &TarvAdsManager::IsAvailableRewardedAds);
        o("IsAvailableInterstitialAds", &TarvAdsManager::IsAvailableInterstitialAds);
        o("ShowBanner", &TarvAdsManager::ShowBanner);
        o("HideBanner", &TarvAdsManager::HideBanner);
        o("ClosePlaceholder", &TarvAdsManager::ClosePlaceholder);
    }

    // The live manager, or null.
    static TarvAdsManager* Instance();
    // A fresh application: no manager, no listeners.
    static void ResetClassState();

    void ShowInterstitial();
    void ShowRewarded();
    // Whether the live manager's rewarded (interstitial) advert is loaded.
    static bool IsAvailableRewarded();
    static bool IsAvailableInterstitial();
    bool IsAvailableRewardedAds() const;
    bool IsAvailableInterstitialAds() const;
    // With isNeedBanner, shows the banner two seconds later.
    void ShowBanner();
    void HideBanner();

    void ShowPlaceholder(const std::string& text);
    // The placeholder's close button; nothing when it is not showing.
    void ClosePlaceholder();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();

    void OnInterstitialLoaded(const std::string& adUnitId);
    void OnInterstitialLoadFailed(const std::string& adUnitId, int errorCode);
    void OnInterstitialDisplayFailed(const std::string& adUnitId, int errorCode);
    void OnInterstitialHidden(const std::string& adUnitId);
    void OnRewardedAdLoaded(const std::string& adUnitId);
    void OnRewardedAdLoadFailed(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayed(const std::string& adUnitId);
    void OnRewardedAdDisplayFailed(const std::string& adUnitId, int errorCode);
    void OnRewardedAdHidden(const std::string& adUnitId);
    void OnRewardedAdReceivedReward(const std::string& adUnitId, const AdReward& reward);

    // Real seconds: a paused game (an open shop) still gets its adverts back.
    RoutineId AfterRealSeconds(float seconds, std::function<void()> step);
    AdService& Sdk() const;

    static Ref<TarvAdsManager> instance_;
    bool duplicate_ = false;
    RoutineId bannerRoutine_;
};

} // namespace furrow
