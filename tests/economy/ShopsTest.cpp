/*
 * Plays shop visits in a whole game scene built from JSON, buying feed, pigs and water by pressing
 * the panels' own buttons. A test opens the game with a sum of money, opens a panel with Visit,
 * which also stops the clock and hides the controls, presses a button, then looks at the money,
 * the trailer that took the goods and the panel. The helpers reach panels and trailers through the
 * opened scene, so Open comes before any of them. Where a sale ends the visit, the clock and the
 * controls must be back as well.
 */
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "game/ads/TarvAdsManager.h"
#include "game/cargo/Pricep.h"
#include "game/economy/Dealer.h"
#include "game/economy/Shop.h"
#include "game/economy/WaterShop.h"
#include "game/gameflow/PopupInfo.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/ScreenLayout.h"

namespace furrow::testing {
namespace {

// The game's screen with its three shop panels, a tractor, the three
// trailers the shops load and a mission controller, opened in free ride.
class Shops : public GameSceneTest {
protected:
    // References in the scene text go by object name or path, such as Container/Package for the
    // feed package, so renaming an object means changing those strings and the lookups below too.
    void SetUp() override {
        GameSceneTest::SetUp();
        gameJson = R"({"objects": [
          {"template": "GameCanvas", "name": "Canvas", "components": [
             {"type": "GameManager", "pull": "Pool", "playerMark": "Mark", "taskController": "Tasks",
              "cars": ["Tractor"], "resPoints": ["Gate", "Road"]}]},
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Counter", "components": [{"type": "EventCounter"}]},
          {"name": "Tasks", "components": [{"type": "TaskController"}]},
          {"name": "Pool", "components": [{"type": "MonoPull"}], "children": [
             {"name": "Popup", "children": [{"template": "FloatingText", "active": false}]}]},
          {"name": "Mark"}, {"name": "Gate"}, {"name": "Road"},
          {"name": "Tractor", "active": false, "components": [
             {"type": "CarView", "carType": 0, "view": "Tractor"}, {"type": "VehicleController", "enabled": false}]},
          {"name": "Container", "components": [{"type": "Pricep", "feedPackage": "Container/Package"}], "children": [
             {"name": "Package", "active": false, "components": [{"type": "Rigidbody"}]}]},
          {"name": "PigTrailer", "components": [{"type": "PigsPricep"}]},
          {"name": "Carter", "components": [{"type": "WaterPricep"}]}
        ]})";
    }

    GameManager& Open(int gold) {
        GameManager& m = OpenGame(GameRegime::Free);
        PlayerData::SetGold(gold);
        return m;
    }
    // What the service button does: the panel with the clock stopped and the controls away.
    void Visit(const Ref<GameObject>& panel) {
        manager().controlsCanvas->SetActive(false);
        panel->SetActive(true);
        manager().Pause();
    }
    // Hands back what Click reports. A press that the shop then refuses for lack of money still
    // gives true; a button that no longer takes presses gives false, as the second feed press of
    // one visit does.
    bool Press(const Ref<Button>& button) { return button->Click(); }
    // The money as the preferences hold it: what a restart would find.
    static int SavedGold() { return PlayerPrefs::GetInt("GoldCurrent"); }

    Shop& shop() { return *manager().shopMenu->GetComponent<Shop>(); }
    Dealer& dealer() { return *manager().dealer; }
    WaterShop& water() { return *manager().waterMenu->GetComponent<WaterShop>(); }
    Pricep& container() { return *Object("Container").GetComponent<Pricep>(); }
    PigsPricep& pigs() { return *Object("PigTrailer").GetComponent<PigsPricep>(); }
    WaterPricep& carter() { return *Object("Carter").GetComponent<WaterPricep>(); }
    std::string Popup() { return manager().popupInfo->label->text; }
    void ExpectVisitOver() {
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(manager().controlsCanvas->activeSelf());
    }
};

TEST_F(Shops, EachPricesOnlyItsOwnProduct) {
    struct Row {
        Products product;
        int shop, dealer, water;
    };
    for (Row r : {Row{Products::Seeds, 0, 0, 0}, Row{Products::Feed, 50, 0, 0}, Row{Products::Pigs, 0, 50, 0},
                  Row{Products::Water, 0, 0, 50}}) {
        EXPECT_EQ(Shop::GetPrice(r.product), r.shop);
        EXPECT_EQ(Dealer::GetPrice(r.product), r.dealer);
        EXPECT_EQ(WaterShop::GetPrice(r.product), r.water);
    }
}

// On every phone and tablet each panel keeps its card, price, money and
// buttons on the screen and apart, so every one of them can be read and hit.
TEST_F(Shops, EachPanelFitsEveryScreenWithItsPartsApart) {
    GameManager& m = Open(1500);
    for (const Ref<GameObject>& panel : {m.shopMenu, m.dealerMenu, m.waterMenu}) {
        SCOPED_TRACE(panel->name());
        Visit(panel);
        const auto parts = Parts(*panel);
        // With no parts found, the off-screen check below would pass on an empty list, so a least
        // number is asserted first.
        ASSERT_GE(parts.size(), 8u);
        for (Vector2 screen : kScreens) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
            Canvas::SetScreenSize(screen);
            EXPECT_EQ(OffScreen(parts), std::vector<std::string>{});
            EXPECT_EQ(Crowded(*panel), std::vector<std::string>{});
        }
        Canvas::SetScreenSize({1280, 720});
        panel->SetActive(false);
    }
}

// The edge of the price check: 50 held against a price of 50 must go through and leave 0. With a
// mission controller in the scene, this one sale also ends the visit.
TEST_F(Shops, FeedForExactlyTheMoneyLoadsTheTrailerCountsAndSavesAtOnce) {
    GameManager& m = Open(50);
    Visit(m.shopMenu);
    EXPECT_EQ(shop().moneyText->text, "50");
    EXPECT_EQ(shop().feedPriceText->text, "50");
    ASSERT_TRUE(Press(shop().feedButton));
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(SavedGold(), 0);
    EXPECT_EQ(container().FeedCount(), 1);
    EXPECT_TRUE(container().full);
    EXPECT_TRUE(container().feedPackage->activeSelf());
    EXPECT_TRUE(container().feedPackage->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(m.taskController->ItemCount(ItemType::FeedBought), 1);
    EXPECT_EQ(EventCounter::instance()->Counter(), 1);
    const PlayerTrailer& record = PlayerData::instance->playerTrailers.front();
    EXPECT_EQ(record.type, TraktorInstrumentType::PricepContainer);
    EXPECT_EQ(record.capacity, record.maxCapacity);
    EXPECT_FALSE(m.shopMenu->activeSelf());
    ExpectVisitOver();
    // The next visit may buy again.
    container().UnloadPackage();
    Visit(m.shopMenu);
    EXPECT_TRUE(shop().feedButton->interactable);
}

// One short of the price, 49 against 50. A refusal changes neither money nor trailers, and it
// leaves the panel open with the clock still stopped.
TEST_F(Shops, TooLittleMoneyChargesNothingAndSaysSo) {
    GameManager& m = Open(49);
    Visit(m.shopMenu);
    ASSERT_TRUE(Press(shop().feedButton));
    EXPECT_EQ(Popup(), "Not enough money");
    EXPECT_EQ(PlayerData::Gold(), 49);
    EXPECT_EQ(container().FeedCount(), 0);
    EXPECT_EQ(EventCounter::instance()->Counter(), 0);
    EXPECT_EQ(m.taskController->ItemCount(ItemType::FeedBought), 0);
    EXPECT_TRUE(m.shopMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);

    Visit(m.dealerMenu);
    ASSERT_TRUE(Press(dealer().pigsButton));
    EXPECT_EQ(pigs().PigsCount(), 0);
    Visit(m.waterMenu);
    ASSERT_TRUE(Press(water().waterButton));
    EXPECT_EQ(carter().FillingLevel(), 0);
    EXPECT_TRUE(m.waterMenu->activeSelf());
    EXPECT_EQ(PlayerData::Gold(), 49);
}

TEST_F(Shops, WithoutAMissionControllerTheShopStaysOpenAndSellsOnePackageAVisit) {
    GameManager& m = Open(500);
    // Takes the controller from the manager before the sale. The shop must still finish the sale
    // without it, but the panel then stays open until the home button is pressed.
    m.taskController.reset();
    Visit(m.shopMenu);
    ASSERT_TRUE(Press(shop().feedButton));
    EXPECT_TRUE(m.shopMenu->activeSelf());
    // A second press in the same visit is refused, so 500 drops only once, to 450. A new visit
    // makes the button live again, as the exact-money test checks.
    EXPECT_FALSE(Press(shop().feedButton));
    EXPECT_EQ(PlayerData::Gold(), 450);
    EXPECT_EQ(container().FeedCount(), 1);
    ASSERT_TRUE(Press(shop().homeButton));
    EXPECT_FALSE(m.shopMenu->activeSelf());
    ExpectVisitOver();
}

TEST_F(Shops, EveryCompletedAdvertPaysFiftyOnceWhileThePanelIsOpen) {
    GameManager& m = Open(0);
    // The opening advert is closed through the same AdScreen/CloseButton path as the rewarded
    // ones, so it has to be gone before the first watch, which could otherwise close the wrong
    // advert.
    Run(1); // the scene start's interstitial
    Object("AdScreen/CloseButton").GetComponent<Button>()->Click();
    Run(0.5);
    auto watch = [&] {
        Run(1.25);
        Object("AdScreen/CloseButton").GetComponent<Button>()->Click();
        Run(0.5);
    };
    Visit(m.shopMenu);
    EXPECT_TRUE(shop().earnButton->interactable);
    // Two adverts must pay 50 + 50 = 100. If each press left one more reward handler behind, the
    // second advert would pay twice and the sum would be 150.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Press(shop().earnButton));
        watch();
    }
    EXPECT_EQ(PlayerData::Gold(), 100);
    EXPECT_EQ(shop().moneyText->text, "100");
    EXPECT_EQ(SavedGold(), 100);
    ASSERT_TRUE(Press(shop().homeButton));
    // Shown straight from the ad manager with the panel closed: the advert is watched as before,
    // yet the money stays at 100, so a closed panel must not collect rewards.
    TarvAdsManager::Instance()->ShowRewarded();
    watch();
    EXPECT_EQ(PlayerData::Gold(), 100);
}

// Each press sells two pigs for 50, so 100 buys the first pair and then the second. Unlike a feed
// sale, the first one leaves the panel open, since the trailer can take another pair.
TEST_F(Shops, TheDealerSellsPairsAndEndsTheVisitAtFourPigs) {
    GameManager& m = Open(100);
    Visit(m.dealerMenu);
    ASSERT_TRUE(Press(dealer().pigsButton));
    EXPECT_EQ(pigs().PigsCount(), 2);
    EXPECT_EQ(PlayerData::Gold(), 50);
    EXPECT_EQ(SavedGold(), 50);
    EXPECT_TRUE(m.dealerMenu->activeSelf());
    ASSERT_TRUE(Press(dealer().pigsButton));
    EXPECT_EQ(pigs().PigsCount(), 4);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_FALSE(m.dealerMenu->activeSelf());
    ExpectVisitOver();
}

// SellPigs is called directly, with no panel open. An empty trailer pays nothing; four pigs pay
// 200, which is 50 each, while the dealer sells them at 50 a pair.
TEST_F(Shops, TheDealerBuysBackEveryPigOnTheTrailer) {
    Open(0);
    dealer().SellPigs();
    EXPECT_EQ(PlayerData::Gold(), 0);
    pigs().SetPigsCount(4);
    dealer().SellPigs();
    EXPECT_EQ(PlayerData::Gold(), 200);
    EXPECT_EQ(SavedGold(), 200);
    EXPECT_EQ(pigs().PigsCount(), 0);
}

TEST_F(Shops, WaterFillsTheCarterAndAFullOneIsToppedUpFree) {
    GameManager& m = Open(120);
    carter().SetFillingLevel(30);
    Visit(m.waterMenu);
    ASSERT_TRUE(Press(water().waterButton));
    EXPECT_EQ(carter().FillingLevel(), 100);
    EXPECT_EQ(PlayerData::Gold(), 70);
    EXPECT_FALSE(m.waterMenu->activeSelf());
    ExpectVisitOver();

    // The carter is still at 100 from the first purchase. The press is taken and no money goes,
    // but the visit ends all the same, unlike a refusal for lack of money.
    Visit(m.waterMenu);
    ASSERT_TRUE(Press(water().waterButton));
    EXPECT_EQ(Popup(), "Water carter is full");
    EXPECT_EQ(PlayerData::Gold(), 70);
    EXPECT_FALSE(m.waterMenu->activeSelf());
}

} // namespace
} // namespace furrow::testing
