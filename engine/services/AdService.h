#pragma once
#include "engine/core/EnumBounds.h"
#include "engine/core/Event.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/AdScreen.h"
#include "engine/services/AdSettings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace furrow {

class World;

enum class BannerPosition : std::int32_t {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};
constexpr EnumBounds<BannerPosition> FieldEnumBounds(BannerPosition) {
    return {BannerPosition::TopLeft, BannerPosition::BottomRight};
}

enum class AdFormat { Interstitial, Rewarded };

// The advertising mediation SDK as the game sees it, standing in for the
// phone's: a key, initialisation, interstitial and rewarded adverts by
// ad-unit id, banners, and callbacks. Behind it is a local simulated network
// (fill, latency and failures from AdSettings) on the world's real-time
// clock and a seeded generator, so a headless run repeats exactly. An
// advert is a full-screen screen with a countdown and a close button; a
// rewarded advert pays only when watched to the end.
//
// Callbacks, like the SDK's, never arrive inside the call that causes them:
// they are delivered in the late part of a frame.
class AdService : public WorldSystem {
public:
    // Error codes of the failure callbacks.
    static constexpr int kNoFill = 204;
    static constexpr int kNetworkError = -1000;
    static constexpr int kNotInitialized = -5;
    static constexpr int kAlreadyShowing = -23;
    static constexpr int kNotReady = -24;

    struct FullscreenCallbacks {
        Event<const std::string&> Loaded;
        Event<const std::string&, int> LoadFailed;
        Event<const std::string&> Displayed;
        Event<const std::string&, int> DisplayFailed;
        Event<const std::string&> Hidden;
    };

    explicit AdService(World& world);
    ~AdService() override;

    // Replaces the network and screen settings and restarts the generator.
    void Configure(const AdSettings& settings);
    const AdSettings& settings() const { return settings_; }

    // ---- SDK
    void SetSdkKey(const std::string& key);
    // Answers with SdkInitialized after the network latency; a key the
    // account would refuse is logged and never initialises.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    Event<> SdkInitialized;

    void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Rewarded, adUnitId);
    }

    FullscreenCallbacks interstitial;
    FullscreenCallbacks rewarded;
    Event<const std::string&, const AdReward&> RewardReceived;

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    bool IsBannerShowing(const std::string& adUnitId) const;
    std::optional<BannerPosition> BannerPositionOf(const std::string& adUnitId) const;

    // ---- the advert on screen
    bool IsShowing() const { return showing_.has_value(); }
    std::optional<AdFormat> ShowingFormat() const;
    double SecondsLeft() const;
    // Interstitials close once the countdown is over; a rewarded advert
    // closes at any time, and closing it early forfeits the reward.
    bool CanClose() const;
    // The close button. Does nothing while the advert cannot be closed.
    void Close();
    const AdScreen& screen() const { return screen_; }

    void LateFrame() override;

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        UnitState state = UnitState::Idle;
        double dueAt = 0;
        int failure = 0; // the code the pending load ends with, 0 for a fill
    };
    struct Showing {
        AdFormat format;
        std::string adUnitId;
        double endsAt;
        bool watched = false;
    };
    struct Banner {
        BannerPosition position;
        bool visible = false;
    };
    using UnitKey = std::pair<AdFormat, std::string>;

    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    FullscreenCallbacks& CallbacksOf(AdFormat format) {
        return format == AdFormat::Rewarded ? rewarded : interstitial;
    }
    double Now() const;
    double Roll();
    // Marks a countdown that has run out as watched, granting the reward.
    void SettleCountdown();
    void Post(std::function<void()> callback) { posted_.push_back(std::move(callback)); }

    World& world_;
    AdScreen screen_;
    AdSettings settings_;
    std::mt19937 random_;
    std::string sdkKey_;
    bool initialized_ = false;
    std::optional<double> initDueAt_;
    std::map<UnitKey, Unit> units_;
    std::optional<Showing> showing_;
    std::map<std::string, Banner> banners_;
    std::vector<std::function<void()>> posted_;
};

} // namespace furrow
