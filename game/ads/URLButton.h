#pragma once
#include "engine/core/GameObject.h"

#include <array>
#include <string>
#include <string_view>

namespace furrow {

// The more-games and rate-us buttons: open the publisher's page and this
// game's page in the store application.
class URLButton : public Component {
public:
    struct Publisher {
        std::string_view prefix; // the first 15 characters of a package identifier
        std::string_view name;   // the store search term
    };
    static constexpr std::array<Publisher, 5> kPublishers{{
        {"com.furrowfarms", "Furrow+Farms"},
        {"com.tinytractor", "Tiny+Tractor+Studio"},
        {"com.hayloftgame", "Hayloft+Games"},
        {"com.meadowplays", "Meadow+Plays"},
        {"com.barnyardfun", "Barnyard+Fun"},
    }};

    // The running application's package identifier.
    std::string bundle;
    // The designer's search term; the store settings' when left empty.
    std::string companyName;

    template <class V> void Fields(V& v) { v("companyName", companyName); }
    template <class O> static void Operations(O& o) {
        o("FreeGamesBtn", &URLButton::FreeGamesBtn);
        o("RateUs", &URLButton::RateUs);
        o("SetCompanyName", &URLButton::SetCompanyName);
    }

    void Awake() override;

    void FreeGamesBtn();
    void RateUs();
    // The publisher whose prefix the package identifier starts with.
    void SetCompanyName();

    std::string PublisherLink() const;
    std::string StorePageLink() const;
};

} // namespace furrow
