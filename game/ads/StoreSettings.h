#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace furrow {

// The store identity of the game, read from assets/settings/store.json: the
// application's package identifier and the publisher's store search term.
struct StoreSettings {
    std::string packageId;
    std::string companyName; // words joined by "+"

    template <class V> void Fields(V& v) {
        v("packageId", packageId);
        v("companyName", companyName);
    }

    // What store links could not do with these values.
    std::vector<std::string> Problems() const;

    static std::filesystem::path DefaultPath();
    static StoreSettings Load(const std::filesystem::path& file);
    // DefaultPath, read once per run; the package identifier it names
    // becomes the application's identifier for every store link.
    static const StoreSettings& Current();
    static void Override(const StoreSettings& settings);
    static void ResetClassState();
};

} // namespace furrow
