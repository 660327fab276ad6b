/*
 * Builds two store links and opens them through the services. Awake gathers the package identifier
 * and search term; the buttons turn them into escaped market links when pressed.
 */
#include "game/ads/URLButton.h"

#include "engine/data/Log.h"
#include "engine/services/Services.h"
#include "game/ads/StoreSettings.h"

#include <algorithm>

namespace furrow {

namespace {
// SetCompanyName compares exactly 15 characters, so a row of any other length could never match.
static_assert(std::all_of(URLButton::kPublishers.begin(), URLButton::kPublishers.end(), [](const auto& row) {
    return row.prefix.size() == 15 && row.prefix.starts_with("com.");
}));

// Keeps a designer's term from adding to or breaking the store's query.
std::string QueryEscaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 still give table indexes from 0 to 15. For example, '&' is 0x26
    // and becomes %26, while '+' stays as the word separator.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '+';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}
} // namespace

void URLButton::Awake() {
    // Fetched before the identifier is read, because loading the settings may change it.
    const StoreSettings& store = StoreSettings::Current();
    bundle = Services::applicationIdentifier();
    if (companyName.empty()) companyName = store.companyName;
}

void URLButton::SetCompanyName() {
    if (bundle.size() < 15) return;
    std::string_view prefix = std::string_view(bundle).substr(0, 15);
    for (const Publisher& row : kPublishers) {
        // "com.tinytractor.farm" matches the second row; with no match, companyName stays as it
        // was.
        if (row.prefix != prefix) continue;
        companyName = row.name;
        return;
    }
}

std::string URLButton::PublisherLink() const { return "market://search?q=pub:" + QueryEscaped(companyName); }

std::string URLButton::StorePageLink() const { return "market://details?id=" + QueryEscaped(bundle); }

void URLButton::FreeGamesBtn() {
    // A matching publisher replaces even a term set by the designer.
    SetCompanyName();
    if (Services::IsDevelopmentBuild()) Log::Debug("URLButton: publisher " + companyName);
    Services::OpenUrl(PublisherLink());
}

void URLButton::RateUs() {
    if (Services::IsDevelopmentBuild()) Log::Debug("URLButton: bundle " + bundle);
    Services::OpenUrl(StorePageLink());
}

} // namespace furrow
