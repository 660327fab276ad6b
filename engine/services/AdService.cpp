/*
 * Simulates an advert network on the world's unscaled clock. Initialising and loading only store a
 * due time, and LateFrame completes them once the clock reaches it. Show uses up a Ready unit and
 * opens the screen, whose countdown is settled by LateFrame or Close. Events go through Post into
 * a queue that LateFrame empties last, so no request raises one before it returns.
 */
#include "engine/services/AdService.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <algorithm>

namespace furrow {

AdService::AdService(World& world) : world_(world), screen_(world) { Configure(AdSettings::Current()); }

AdService::~AdService() = default;

void AdService::Configure(const AdSettings& settings) {
    settings_ = settings;
    // Reseeding restarts the sequence of rolls. Loads already under way keep the due time and
    // outcome that Load gave them.
    random_.seed(settings.network.seed);
}

double AdService::Now() const { return world_.unscaledTime(); }

// Taken straight from the generator's bits, so a seed gives the same run on
// every standard library.
double AdService::Roll() { return static_cast<double>(random_()) / 4294967296.0; }

void AdService::SetSdkKey(const std::string& key) { sdkKey_ = key; }

void AdService::InitializeSdk() {
    // Repeated calls are ignored both while initialisation is pending and after it is done.
    if (initialized_ || initDueAt_) return;
    // A refused key leaves initDueAt_ empty, so a later call with a valid key can still succeed.
    if (!AdSettings::IsValidSdkKey(sdkKey_)) {
        Log::Error("AdService: the SDK key is missing or malformed; adverts stay off");
        return;
    }
    initDueAt_ = Now() + settings_.network.latencySeconds;
}

void AdService::Load(AdFormat format, const std::string& adUnitId) {
    if (!initialized_) {
        // The id is captured by value because the callback runs after this call has returned.
        Post([this, format, adUnitId] { CallbacksOf(format).LoadFailed(adUnitId, kNotInitialized); });
        return;
    }
    Unit& unit = units_[{format, adUnitId}];
    // One request at a time per unit, and a loaded advert stays until shown.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    unit.dueAt = Now() + settings_.network.latencySeconds;
    // The outcome is drawn now and only reported when due. Rolls lie in [0, 1), so a rate of 0
    // never hits and 1 always does. With a failure rate of 0.1 and a fill rate of 0.8, a roll of
    // 0.05 is a network error, while 0.5 followed by 0.9 is no fill. The second roll is drawn only
    // after the first passes, so changing the order changes what a seed produces.
    if (Roll() < settings_.network.failureRate)
        unit.failure = kNetworkError;
    else
        unit.failure = Roll() < settings_.network.fillRate ? 0 : kNoFill;
}

bool AdService::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find({format, adUnitId});
    return it != units_.end() && it->second.state == UnitState::Ready;
}

void AdService::Show(AdFormat format, const std::string& adUnitId) {
    int refusal = 0;
    if (!initialized_)
        refusal = kNotInitialized;
    else if (showing_)
        refusal = kAlreadyShowing;
    else if (!IsReady(format, adUnitId))
        refusal = kNotReady;
    // The first reason that applies is reported. A refused advert that was loaded stays Ready and
    // can be shown later.
    if (refusal) {
        Post([this, format, adUnitId, refusal] { CallbacksOf(format).DisplayFailed(adUnitId, refusal); });
        return;
    }
    units_[{format, adUnitId}].state = UnitState::Idle; // shown once
    double seconds = format == AdFormat::Rewarded ? settings_.screen.rewardedSeconds
                                                  : settings_.screen.interstitialSeconds;
    // Set before the Refresh below, because CanClose is false while nothing is showing.
    showing_ = Showing{format, adUnitId, Now() + seconds};
    screen_.Open(format == AdFormat::Rewarded);
    screen_.Refresh(seconds, false, CanClose());
    Post([this, format, adUnitId] { CallbacksOf(format).Displayed(adUnitId); });
}

std::optional<AdFormat> AdService::ShowingFormat() const {
    if (!showing_) return std::nullopt;
    return showing_->format;
}

double AdService::SecondsLeft() const { return showing_ ? std::max(0.0, showing_->endsAt - Now()) : 0.0; }

bool AdService::CanClose() const {
    if (!showing_) return false;
    // The clock is tested as well as the flag, so the answer is right even before the countdown
    // has been settled.
    return showing_->format == AdFormat::Rewarded || showing_->watched || Now() >= showing_->endsAt;
}

void AdService::SettleCountdown() {
    // Both LateFrame and Close come here; the watched flag keeps the reward from being posted
    // twice.
    if (!showing_ || showing_->watched || Now() < showing_->endsAt) return;
    showing_->watched = true;
    if (showing_->format == AdFormat::Rewarded) {
        // Copies, since the advert may be closed or the settings replaced before the callback
        // runs.
        std::string id = showing_->adUnitId;
        AdReward reward = settings_.reward;
        Post([this, id, reward] { RewardReceived(id, reward); });
    }
}

void AdService::Close() {
    // Settled first so that a click after the end but before LateFrame still earns the reward:
    // with an end at 30.0 and a click at 30.01, RewardReceived is posted, then Hidden.
    SettleCountdown();
    if (!CanClose()) return;
    Showing closed = *showing_;
    showing_.reset();
    screen_.Close();
    Post([this, closed] { CallbacksOf(closed.format).Hidden(closed.adUnitId); });
}

void AdService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Creating a banner under an existing id replaces it, so it is hidden again until ShowBanner.
    banners_[adUnitId] = Banner{position};
}

void AdService::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        Log::Warning("AdService: no banner \"" + adUnitId + "\" was created");
        return;
    }
    it->second.visible = true;
}

void AdService::DestroyBanner(const std::string& adUnitId) { banners_.erase(adUnitId); }

bool AdService::IsBannerShowing(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.visible;
}

std::optional<BannerPosition> AdService::BannerPositionOf(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return std::nullopt;
    return it->second.position;
}

void AdService::LateFrame() {
    double now = Now();
    if (initDueAt_ && now >= *initDueAt_) {
        initDueAt_.reset();
        initialized_ = true;
        Post([this] { SdkInitialized(); });
    }
    for (auto& [key, unit] : units_) {
        if (unit.state != UnitState::Loading || now < unit.dueAt) continue;
        AdFormat format = key.first;
        const std::string& id = key.second;
        if (unit.failure == 0) {
            unit.state = UnitState::Ready;
            Post([this, format, id] { CallbacksOf(format).Loaded(id); });
        } else {
            // Back to Idle, so the game may load again; nothing retries by itself.
            unit.state = UnitState::Idle;
            int code = unit.failure;
            Post([this, format, id, code] { CallbacksOf(format).LoadFailed(id, code); });
        }
    }
    // Settled before the refresh, so the screen shows the earned reward in the same frame.
    SettleCountdown();
    if (showing_) screen_.Refresh(SecondsLeft(), showing_->watched, CanClose());
    // What the callbacks post waits for the next frame.
    auto due = std::move(posted_);
    // A moved-from vector has no guaranteed content. Callbacks may post while the loop runs, and
    // those go into posted_, not into the list being walked.
    posted_.clear();
    for (auto& callback : due)
        callback();
}

} // namespace furrow
