/*
 * Checks which links the advertising buttons open, with a fake opener standing between the buttons
 * and the system. Button puts the store settings in place first, then builds a URLButton on a
 * sleeping object and wakes it, so the package id and the designer's term are ready by then. A
 * test presses the button and compares the whole record from Opened with the expected link. The
 * last test works without the fixture and reads the real settings file.
 */
#include "game/ads/URLButton.h"

#include "FakeOpener.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/services/Services.h"
#include "game/ads/OpenUrl.h"
#include "game/ads/StoreSettings.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// Store links go to a fake opener.
class URLButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        // The identifier is shared by the whole process, so the value found here goes back in
        // TearDown and does not carry over into the next test.
        savedId_ = Services::applicationIdentifier();
    }
    void TearDown() override {
        Services::SetApplicationIdentifier(savedId_);
        FreshApplication();
    }
    URLButton& Button(const std::string& packageId, const std::string& designerName = "") {
        StoreSettings::Override({packageId, "Furrow+Games"});
        GameObject& go = world_.CreateObject("MoreGames");
        // The object sleeps while the component is added and companyName is set, so the button
        // does not wake before the designer's term is there.
        go.SetActive(false);
        auto& button = go.AddComponent<URLButton>();
        button.companyName = designerName;
        go.SetActive(true);
        return button;
    }
    std::string Opened() { return opener_.Opened(); }

    FakeOpener opener_;
    std::string savedId_;
    World world_;
};

TEST_F(URLButtonTest, PublisherTableChoosesTheSearchTerm) {
    struct Case {
        std::string bundle, designer, term;
    } cases[] = {
        {"com.tinytractor.harvest", "", "Tiny+Tractor+Studio"},
        {"com.barnyardfun", "", "Barnyard+Fun"},     // exactly the prefix
        {"com.furrow.game", "", "Furrow+Games"},     // no row: the settings' term
        {"com.furrow.game", "Own+Term", "Own+Term"}, // no row: the designer's term
        {"com.hayloftgam", "Own+Term", "Own+Term"},  // shorter than a prefix
        {"COM.HAYLOFTGAME.x", "", "Furrow+Games"},   // prefixes compare exactly
        {"org.meadowplays.x", "", "Furrow+Games"},
    };
    // With no matching row, a designer's term that is not empty is kept, and an empty one gives
    // way to the settings' name.
    for (const Case& c : cases) {
        URLButton& button = Button(c.bundle, c.designer);
        EXPECT_EQ(button.bundle, c.bundle);
        button.SetCompanyName();
        EXPECT_EQ(button.companyName, c.term) << c.bundle;
    }
}

TEST_F(URLButtonTest, MoreGamesOpensThePublisherSearchAsOneArgument) {
    Button("com.meadowplays.tractors").FreeGamesBtn();
    // The second press below is also read as a single link, so a read covers the latest press and
    // not the whole test.
    EXPECT_EQ(Opened(), "1\nmarket://search?q=pub:Meadow+Plays\n");
    Button("com.nobody.farm").FreeGamesBtn();
    EXPECT_EQ(Opened(), "1\nmarket://search?q=pub:Furrow+Games\n");
}

TEST_F(URLButtonTest, RateUsOpensTheRunningApplicationsPage) {
    for (std::string id : {"com.furrow.game", "com.tinytractor.plough", "a.b"}) {
        Button(id).RateUs();
        EXPECT_EQ(Opened(), "1\nmarket://details?id=" + id + "\n");
    }
}

TEST_F(URLButtonTest, DesignerTermsCannotChangeTheQuery) {
    URLButton& button = Button("com.furrow.game", "Green Acres&id=evil");
    // The space, & and = become %20, %26 and %3D, so the text stays one value of q and adds no id
    // parameter. A plus sign goes through as it is, as in Furrow+Games.
    EXPECT_EQ(button.PublisherLink(), "market://search?q=pub:Green%20Acres%26id%3Devil");
    button.FreeGamesBtn();
    EXPECT_EQ(Opened(), "1\nmarket://search?q=pub:Green%20Acres%26id%3Devil\n");
}

TEST_F(URLButtonTest, OpenUrlOpensItsLink) {
    auto& open = world_.CreateObject("Site").AddComponent<OpenUrl>();
    open.link = "https://example.com/furrow?from=menu";
    open.OpenLink();
    EXPECT_EQ(Opened(), "1\nhttps://example.com/furrow?from=menu\n");
}

TEST(StoreSettings, ReadsTheShippedFile) {
    StoreSettings s = StoreSettings::Load(StoreSettings::DefaultPath());
    EXPECT_FALSE(s.packageId.empty());
    EXPECT_FALSE(s.companyName.empty());
    // The name goes into a search link with its words joined by plus signs, so a space would not
    // fit the form.
    EXPECT_EQ(s.companyName.find(' '), std::string::npos);
}

} // namespace
} // namespace furrow::testing
