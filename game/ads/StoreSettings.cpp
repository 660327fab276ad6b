/*
 * Keeps one cached copy of the store settings. Current fills it on first use through Override, so
 * a loaded file and a direct Override both pass a non-empty package identifier to Services.
 * ResetClassState empties it, and the next Current reads the file again.
 */
#include "game/ads/StoreSettings.h"

#include "engine/core/Assets.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsFile.h"

#include <memory>

namespace furrow {

namespace {
std::unique_ptr<StoreSettings>& Loaded() {
    static std::unique_ptr<StoreSettings> settings;
    return settings;
}
} // namespace

std::filesystem::path StoreSettings::DefaultPath() { return Assets::Root() / "settings" / "store.json"; }

std::vector<std::string> StoreSettings::Problems() const {
    std::vector<std::string> out;
    if (packageId.empty()) out.push_back("packageId is empty: store links need the application's identifier");
    return out;
}

StoreSettings StoreSettings::Load(const std::filesystem::path& file) {
    StoreSettings s;
    SettingsFile::Read(file, s);
    return s;
}

const StoreSettings& StoreSettings::Current() {
    if (!Loaded()) Override(Load(DefaultPath()));
    // The reference is valid only until the next Override or ResetClassState, which free the
    // object.
    return *Loaded();
}

void StoreSettings::Override(const StoreSettings& settings) {
    Loaded() = std::make_unique<StoreSettings>(settings);
    if (!settings.packageId.empty()) Services::SetApplicationIdentifier(settings.packageId);
}

void StoreSettings::ResetClassState() { Loaded().reset(); }

} // namespace furrow
