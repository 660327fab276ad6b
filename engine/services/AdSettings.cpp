/*
 * Loads the advert settings, brings rates and times into range and keeps one shared copy for the
 * process. Load and Problems both go through the table built by Ranges, so what is corrected and
 * what is reported follow the same limits. Current fills the shared copy on first use, while
 * Override replaces it and ResetClassState drops it.
 */
#include "engine/services/AdSettings.h"

#include "engine/core/Assets.h"
#include "engine/data/Log.h"
#include "engine/services/SettingsFile.h"

#include <algorithm>
#include <memory>

namespace furrow {

namespace {

std::unique_ptr<AdSettings>& Loaded() {
    static std::unique_ptr<AdSettings> settings;
    return settings;
}

// value refers into the AdSettings given to Ranges, so assigning to it changes that object, which
// must outlive the list.
struct Range {
    const char* name;
    double& value;
    double lo, hi;
};

// The values kept in range, with what each may be.
std::vector<Range> Ranges(AdSettings& s) {
    return {{"network.fillRate", s.network.fillRate, 0, 1},
            {"network.failureRate", s.network.failureRate, 0, 1},
            {"network.latencySeconds", s.network.latencySeconds, 0, 60},
            {"screen.interstitialSeconds", s.screen.interstitialSeconds, 0, 60},
            {"screen.rewardedSeconds", s.screen.rewardedSeconds, 0, 60}};
}

std::string OutOfRange(const Range& r) {
    return std::string(r.name) + " " + std::to_string(r.value) + " is out of range " + std::to_string(r.lo) +
           ".." + std::to_string(r.hi);
}

} // namespace

std::filesystem::path AdSettings::DefaultPath() { return Assets::Root() / "settings" / "ads.json"; }

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    AdSettings s;
    const std::string label = file.string();
    SettingsFile::Read(file, s);
    for (Range& r : Ranges(s)) {
        // A fillRate of 1.5 becomes 1 and a latencySeconds of -2 becomes 0; a number already
        // within its limits is left alone and not logged.
        double kept = std::clamp(r.value, r.lo, r.hi);
        if (kept == r.value) continue;
        Log::Warning(label + ": " + OutOfRange(r) + ", using " + std::to_string(kept));
        r.value = kept;
    }
    if (!IsValidSdkKey(s.sdkKey)) Log::Error(label + ": sdkKey is not a valid SDK key");
    return s;
}

std::vector<std::string> AdSettings::Problems() const {
    std::vector<std::string> out;
    // Ranges needs a mutable object, so this const method checks a copy.
    AdSettings copy = *this;
    for (Range& r : Ranges(copy))
        if (!(r.value >= r.lo && r.value <= r.hi)) out.push_back(OutOfRange(r));
    if (!IsValidSdkKey(sdkKey)) out.push_back("sdkKey is not a valid SDK key");
    return out;
}

const AdSettings& AdSettings::Current() {
    auto& s = Loaded();
    // Override and ResetClassState destroy the object returned here, so don't hold the reference
    // across them.
    if (!s) s = std::make_unique<AdSettings>(Load(DefaultPath()));
    return *s;
}

void AdSettings::Override(const AdSettings& settings) { Loaded() = std::make_unique<AdSettings>(settings); }

void AdSettings::ResetClassState() { Loaded().reset(); }

bool AdSettings::IsValidSdkKey(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

} // namespace furrow
