/*
 * Loads the advertising settings through SettingsFile, brings rates and times into range and keeps
 * one copy for the whole process in Loaded. Current fills that copy on first use, Override
 * replaces it and Reset empties it. The last two destroy the old object, so a reference taken from
 * Current must not be kept across them.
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

void Clamp(double& value, double lo, double hi, const char* name, const std::string& file) {
    double kept = std::clamp(value, lo, hi);
    // An in-range value passes silently; a fillRate of 1.5 is logged and becomes 1.
    if (kept == value) return;
    Log::Warning(file + ": " + name + " " + std::to_string(value) + " is out of range, using " +
                 std::to_string(kept));
    value = kept;
}

} // namespace

std::filesystem::path AdSettings::DefaultPath() { return Assets::Root() / "settings" / "ads.json"; }

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    AdSettings s;
    const std::string label = file.string();
    // The result can be ignored: Read logs its own failure, and s then holds the defaults plus
    // whatever was read before the bad entry.
    SettingsFile::Read(file, s);
    Clamp(s.network.fillRate, 0, 1, "network.fillRate", label);
    Clamp(s.network.failureRate, 0, 1, "network.failureRate", label);
    Clamp(s.network.latencySeconds, 0, 60, "network.latencySeconds", label);
    Clamp(s.screen.interstitialSeconds, 0, 60, "screen.interstitialSeconds", label);
    Clamp(s.screen.rewardedSeconds, 0, 60, "screen.rewardedSeconds", label);
    // A bad key is only reported; the settings are returned with it unchanged.
    if (!IsValidSdkKey(s.sdkKey)) Log::Error(label + ": sdkKey is not a valid SDK key");
    return s;
}

const AdSettings& AdSettings::Current() {
    auto& s = Loaded();
    if (!s) s = std::make_unique<AdSettings>(Load(DefaultPath()));
    return *s;
}

void AdSettings::Override(const AdSettings& settings) { Loaded() = std::make_unique<AdSettings>(settings); }

void AdSettings::Reset() { Loaded().reset(); }

bool AdSettings::IsValidSdkKey(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

} // namespace furrow
