/*
 * Checks the service areas: the buttons and panels they offer and the trades made on arrival. A
 * visit is played by passing a tagged collider to an area's OnTriggerEnter and OnTriggerExit, so
 * nothing depends on positions. The area's kind, the hitched type held by the fields controller
 * and the state of the cargo decide what happens; results show up in the player's money, the task
 * counters, the labels and the message panel. A test calls Open first, adds its own trailers or
 * buildings and runs a frame before the first visit. An area has to be left before it answers the
 * next arrival of a vehicle.
 */
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cargo/CargoContainer.h"
#include "game/cargo/Pricep.h"
#include "game/cargo/ShopCargo.h"
#include "game/fields/FieldsController.h"
#include "game/fields/TraktorInstrument.h"
#include "game/economy/Dealer.h"
#include "game/gameflow/CarInteraction.h"
#include "game/gameflow/PopupInfo.h"
#include "game/livestock/MilkStation.h"
#include "game/livestock/MilkTruck.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

// The game scene with the service buttons, their panels, the driving
// controls, the message panel and the fields controller that names the
// hitched implement. The advert the scene start asked for is sat out.
class ServiceButtons : public GameSceneTest {
protected:
    // Opens free ride, gets the advert out of the way, then builds the widgets and assigns them to
    // the manager's fields. The helper members are null until this has run.
    GameManager& Open() {
        GameManager& m = OpenGame(GameRegime::Free);
        Run(1);
        CloseAdvert();
        // Built inactive, the state of a button not on offer and of a closed panel, so the tests
        // can see them being switched on.
        auto make = [this](const char* name) -> GameObject& {
            GameObject& o = world().CreateObject(name);
            o.SetActive(false);
            return o;
        };
        m.controlsCanvas = &world().CreateObject("Controls");
        GameObject& message = world().CreateObject("MessagePanel");
        m.popupInfo = &message.AddComponent<PopupInfo>();
        m.popupInfo->label = &world().CreateObject("Text", &message.transform()).AddComponent<Text>();
        message.SetActive(false); // no message up
        // Pointers to members let one loop build the four pairs of button and panel; the sell
        // button has no panel and is made on its own.
        for (auto [button, menu, name] :
             {std::tuple{&GameManager::shopButton, &GameManager::shopMenu, "Shop"},
              std::tuple{&GameManager::dealerButton, &GameManager::dealerMenu, "Dealer"},
              std::tuple{&GameManager::waterShopButton, &GameManager::waterMenu, "WaterShop"},
              std::tuple{&GameManager::garageButton, &GameManager::garageMenu, "Garage"}}) {
            m.*button = &make(name).AddComponent<Button>();
            m.*menu = &make((std::string(name) + "Menu").c_str());
        }
        m.sellButton = &make("Sell").AddComponent<Button>();
        fields = &world().CreateObject("Fields").AddComponent<FieldsController>();
        m.fieldsController = fields;
        // The areas learn of the player through this collider and its tag; it is separate from the
        // vehicle that the scene drives.
        player = &world().CreateObject("Tractor").AddComponent<BoxCollider>();
        player->gameObject().SetTag("Player");
        Run(kFrame);
        // Empties the log, so a test that searches it sees just the lines it caused.
        TakeLog();
        return m;
    }
    // Both callers let a second pass first, because the advert does not let itself be closed right
    // away.
    void CloseAdvert() {
        Object("AdScreen/CloseButton").GetComponent<Button>()->Click();
        Run(0.5);
    }
    // The lookup comes first, so a world without the advert object counts as not shown.
    bool AdvertShown() { return world().FindAny("AdScreen") && Active("AdScreen"); }
    std::string Message() { return manager().popupInfo->label->text; }
    // The message on screen, let to fade out so that the next one shows.
    std::string Shown() {
        // The text is copied first, because the wait that follows outlasts the message.
        std::string text = Message();
        Run(manager().popupInfo->show_time + kFrame);
        return text;
    }
    // Makes a new area at each call, so it carries no arrival mark from an earlier visit. It gets
    // no collider, since the tests call its trigger methods themselves.
    CarInteraction& Area(CarEvents kind) {
        auto& area = world().CreateObject("Area").AddComponent<CarInteraction>();
        area.carStat = kind;
        return area;
    }

    // Not owned: both point at components of objects in the world.
    FieldsController* fields = nullptr;
    BoxCollider* player = nullptr;
};

// Ties a setter of the manager to the button it offers and the panel that button opens, so one
// test body can go through them.
struct PanelCase {
    const char* name;
    void (GameManager::*set)(bool);
    Ref<Button> GameManager::*button;
    Ref<GameObject> GameManager::*menu;
};
// The garage is left out because opening it keeps the clock running; it has a test of its own.
const PanelCase kPanelButtons[] = {
    {"shop", &GameManager::SetShop, &GameManager::shopButton, &GameManager::shopMenu},
    {"dealer", &GameManager::SetDealer, &GameManager::dealerButton, &GameManager::dealerMenu},
    {"water shop", &GameManager::SetWaterShop, &GameManager::waterShopButton, &GameManager::waterMenu},
};

TEST_F(ServiceButtons, AButtonOfferedManyTimesOpensItsPanelOnceWithTheClockStopped) {
    GameManager& m = Open();
    for (const PanelCase& c : kPanelButtons) {
        SCOPED_TRACE(c.name);
        Button& button = *(m.*c.button);
        GameObject& menu = *(m.*c.menu);
        // An area may offer its button again and again. The click handler must still be registered
        // once, or one click would open the panel several times.
        for (int i = 0; i < 3; ++i)
            (m.*c.set)(true);
        EXPECT_TRUE(button.gameObject().activeSelf());
        EXPECT_EQ(button.onClick.Count(), 1u);
        // Makes sure that the advert seen after the click was asked for by the click.
        ASSERT_FALSE(AdvertShown());

        EXPECT_TRUE(button.Click());
        EXPECT_TRUE(menu.activeSelf());
        EXPECT_FALSE(m.controlsCanvas->activeSelf());
        EXPECT_FALSE(button.gameObject().activeSelf());
        EXPECT_EQ(Time::timeScale(), 0);
        // The advert appears a frame later, although the click has just stopped the clock.
        Run(kFrame);
        EXPECT_TRUE(AdvertShown());
        Run(1);
        CloseAdvert();

        // The panel's own leave button comes with the panel; leaving the area resumes.
        menu.SetActive(false);
        // The controls are brought back by hand, because the panel's leave button, which would do
        // it, is not built here.
        m.controlsCanvas->SetActive(true);
        (m.*c.set)(false);
        EXPECT_FALSE(button.gameObject().activeSelf());
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(ServiceButtons, WithoutItsPanelAButtonIsNotOfferedSoNoClickStopsTheClock) {
    GameManager& m = Open();
    for (const PanelCase& c : kPanelButtons) {
        SCOPED_TRACE(c.name);
        // The panel is removed before the offer, and the setter then has to keep the button
        // hidden. Otherwise a click would stop the clock with no panel there to leave by.
        m.*c.menu = nullptr;
        (m.*c.set)(true);
        EXPECT_FALSE((m.*c.button)->gameObject().activeSelf());
        // Click reports false for a button that is not active, so nothing behind it runs.
        EXPECT_FALSE((m.*c.button)->Click());
        EXPECT_EQ(Time::timeScale(), 1);
    }
    EXPECT_TRUE(Logged("no water shop panel"));
}

TEST_F(ServiceButtons, TheGarageButtonOpensTheGarageAndKeepsTheClock) {
    GameManager& m = Open();
    m.SetGarage(true);
    // The second offer checks that the garage's click handler is not added twice either.
    m.SetGarage(true);
    EXPECT_EQ(m.garageButton->onClick.Count(), 1u);
    EXPECT_TRUE(m.garageButton->Click());
    EXPECT_TRUE(m.garageMenu->activeSelf());
    EXPECT_FALSE(m.controlsCanvas->activeSelf());
    // Unlike the three other panels, the garage leaves time running.
    EXPECT_EQ(Time::timeScale(), 1);
    m.SetGarage(false);
    EXPECT_FALSE(m.garageButton->gameObject().activeSelf());
}

TEST_F(ServiceButtons, TheSaleWithdrawsTheButtonPaysTheGrainsValueAndEmptiesTheContainer) {
    GameManager& m = Open();
    GameObject& body = world().CreateObject("LoadBody");
    auto& container = body.AddComponent<CargoContainer>();
    Run(kFrame);
    // The test sets this record's capacity and so depends on the first trailer being the
    // container; the assertion stops it if the order ever changes.
    PlayerTrailer& record = PlayerData::instance->playerTrailers.front();
    ASSERT_EQ(record.type, TraktorInstrumentType::PricepContainer);
    record.maxCapacity = 2500;
    container.SetContainerCapacity(100);
    m.popupInfo->Show("You can’t store any grain right now"); // the granary beside the pit

    m.SetSellButton(true, &container);
    m.SetSellButton(true, &container); // offered again: still one sale
    EXPECT_TRUE(m.sellButton->gameObject().activeSelf());
    EXPECT_TRUE(m.sellButton->Click());
    EXPECT_FALSE(m.sellButton->gameObject().activeSelf());
    // The price is not a straight share of the full one: 100 of 2500 would be 20 out of 500, but
    // 17 is paid.
    EXPECT_EQ(PlayerData::Gold(), 1500 + 17);
    EXPECT_EQ(m.moneyText->text, "1517");
    EXPECT_EQ(Message(), "Sold for 17"); // not dropped for the message already on screen
    EXPECT_EQ(container.ContainerCapacity(), 0);
    // The grain sale is counted under SoldMilk, the same counter that the milk sale at the dairy
    // raises.
    EXPECT_EQ(m.taskController->ItemCount(ItemType::SoldMilk), 1);

    // A full container sells at the full price; withdrawing keeps the sale for the next offer.
    container.SetContainerCapacity(2500);
    m.SetSellButton(true, &container);
    m.SetSellButton(false, nullptr);
    EXPECT_FALSE(m.sellButton->gameObject().activeSelf());
    // Invoke runs the handler although the button is hidden; Click would refuse. That is how the
    // test reaches the sale kept for the next offer.
    m.sellButton->Invoke();
    EXPECT_EQ(PlayerData::Gold(), 1517 + 500);
    EXPECT_EQ(container.ContainerCapacity(), 0);

    // The trailer gone, a stale click sells nothing.
    container.SetContainerCapacity(100);
    m.SetSellButton(true, &container);
    // The frame after Destroy lets the trailer go before the stale click. The container reference
    // must not be used from here on, and the money stays at 1517 + 500 = 2017.
    world().Destroy(&body);
    Run(kFrame);
    m.sellButton->Invoke();
    EXPECT_EQ(PlayerData::Gold(), 2017);
}

TEST_F(ServiceButtons, TheShopDealerAndWaterShopOfferTheirButtonsOnArrivalAndWithdrawThemOnLeaving) {
    GameManager& m = Open();
    // One trailer for each of the three areas, since what is offered depends on the trailer as
    // well as on the hitched type.
    world().CreateObject("ContainerTrailer").AddComponent<Pricep>();
    auto& pigs = world().CreateObject("PigTrailer").AddComponent<PigsPricep>();
    auto& carter = world().CreateObject("WaterCarter").AddComponent<WaterPricep>();
    Run(kFrame);
    const struct {
        CarEvents kind;
        TraktorInstrumentType hitched;
        Ref<Button> GameManager::*button;
    } cases[] = {
        {CarEvents::Shop, TraktorInstrumentType::PricepContainer, &GameManager::shopButton},
        {CarEvents::Dealer, TraktorInstrumentType::TentPricep, &GameManager::dealerButton},
        {CarEvents::WaterShop, TraktorInstrumentType::WaterPricep, &GameManager::waterShopButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CarInteraction& area = Area(c.kind);
        Button& button = *(m.*c.button);
        fields->type = c.hitched;
        area.OnTriggerEnter(*player);
        EXPECT_TRUE(button.gameObject().activeSelf());
        // Leaving is part of each visit: it withdraws the button and frees the area for the next
        // arrival.
        area.OnTriggerExit(*player);
        EXPECT_FALSE(button.gameObject().activeSelf());
        EXPECT_EQ(Time::timeScale(), 1);

        fields->type = TraktorInstrumentType::TukMaker; // no trailer for this area
        area.OnTriggerEnter(*player);
        EXPECT_FALSE(button.gameObject().activeSelf());
        area.OnTriggerExit(*player);
    }
    // A trailer that already carries its goods is not offered the panel.
    pigs.SetPigsCount(2);
    carter.full = true;
    for (auto [kind, hitched, button] :
         {std::tuple{CarEvents::Dealer, TraktorInstrumentType::TentPricep, &GameManager::dealerButton},
          std::tuple{CarEvents::WaterShop, TraktorInstrumentType::WaterPricep,
                     &GameManager::waterShopButton}}) {
        fields->type = hitched;
        // Each case gets a new area, so a refusal can come only from the loaded trailer and not
        // from an earlier arrival.
        Area(kind).OnTriggerEnter(*player);
        EXPECT_FALSE((m.*button)->gameObject().activeSelf());
    }
}

TEST_F(ServiceButtons, ThePigAreaLoadsAnEmptyTrailerAndUnloadsAFullOne) {
    GameManager& m = Open();
    auto& paddock = world().CreateObject("Paddock").AddComponent<Paddock>();
    GameObject& spawn = world().CreateObject("Spawn");
    world().CreateObject("Place", &spawn.transform());
    paddock.spawnPoints = &spawn.transform();
    paddock.pig = &world().CreateObject("PigTemplate");
    auto& trailer = world().CreateObject("PigTrailer").AddComponent<PigsPricep>();
    m.containerPigsPricepText = &world().CreateObject("PigsLabel").AddComponent<Text>();
    Run(kFrame);
    auto& pigs = PlayerData::instance->pigs;
    // The player's list of pigs and the paddock's count are separate, so both are brought to five
    // by hand and must agree before the first visit.
    for (int i = 0; i < 5; ++i)
        pigs.emplace_back(paddock.SpawnPig());
    paddock.SetPigsCount(5);
    fields->type = TraktorInstrumentType::TentPricep;
    CarInteraction& area = Area(CarEvents::AreaForPigsUnload);

    // Two pigs have to stay, so 5 - 2 = 3 are loaded. The label's 75% makes four a full trailer.
    area.OnTriggerEnter(*player); // empty: the paddock keeps two
    EXPECT_EQ(trailer.PigsCount(), 3);
    EXPECT_EQ(paddock.PigsCount(), 2);
    EXPECT_EQ(m.containerPigsPricepText->text, "75%");
    // The list shrinks together with the paddock's count.
    EXPECT_EQ(pigs.size(), 2u);
    area.OnTriggerExit(*player);

    area.OnTriggerEnter(*player); // loaded: every pig goes back into the paddock
    EXPECT_EQ(trailer.PigsCount(), 0);
    EXPECT_EQ(paddock.PigsCount(), 5);
    EXPECT_EQ(pigs.size(), 5u);
    EXPECT_EQ(m.containerPigsPricepText->text, "0%");
    area.OnTriggerExit(*player);

    // With just the two that must stay there is nothing to load, so the trailer remains empty and
    // the player is told why.
    paddock.SetPigsCount(2);
    area.OnTriggerEnter(*player);
    EXPECT_EQ(trailer.PigsCount(), 0);
    EXPECT_EQ(Message(), "It should be at least 2 pigs in a pigsty");
}

TEST_F(ServiceButtons, APigSaleCountsWhenTheDealerTakesThePigsOnBoardNotWhenAnEmptyTrailerLoads) {
    GameManager& m = Open();
    PlayerData::SetGameRegime(GameRegime::Missions); // the sale's mission kind counts in mission mode
    auto& paddock = world().CreateObject("Paddock").AddComponent<Paddock>();
    paddock.SetPigsCount(5);
    auto& trailer = world().CreateObject("PigTrailer").AddComponent<PigsPricep>();
    m.dealer = &world().CreateObject("DealerPanel").AddComponent<Dealer>();
    Run(kFrame);
    // The task asks for pig sales from the start, so a count raised by loading would show up in
    // the next checks.
    m.taskController->currentTask.actionRequired = ItemType::SellPigs;
    fields->type = TraktorInstrumentType::TentPricep;
    CarInteraction& pen = Area(CarEvents::AreaForPigsUnload);
    CarInteraction& dealer = Area(CarEvents::Dealer);
    // Loads 5 - 2 = 3 pigs, which must not count as a sale.
    pen.OnTriggerEnter(*player);
    EXPECT_EQ(trailer.PigsCount(), 3);
    EXPECT_EQ(m.taskController->ItemCount(ItemType::SellPigs), 0);

    const int gold = PlayerData::Gold();
    // Arriving with pigs on board sells them at once, without a button; the three bring 150.
    dealer.OnTriggerEnter(*player);
    EXPECT_EQ(trailer.PigsCount(), 0);
    EXPECT_EQ(PlayerData::Gold(), gold + 150);
    EXPECT_EQ(m.taskController->ItemCount(ItemType::SellPigs), 1);
    // Without leaving first, the second arrival would be ignored and would prove nothing about an
    // empty trailer.
    dealer.OnTriggerExit(*player);
    dealer.OnTriggerEnter(*player); // empty now: the dealer's button, and no sale
    EXPECT_TRUE(m.dealerButton->gameObject().activeSelf());
    EXPECT_EQ(m.taskController->ItemCount(ItemType::SellPigs), 1);
}

TEST_F(ServiceButtons, TheMilkTruckTakesAFullStationsMilkAndSellsItAtTheDairy) {
    GameManager& m = Open();
    GameObject& truckBody = world().CreateObject("MilkTruck");
    auto& truck = truckBody.AddComponent<MilkTruck>();
    // The tagged collider sits on a child of the truck, so an arrival reports the cab and not the
    // object that carries MilkTruck.
    GameObject& cab = world().CreateObject("Cab", &truckBody.transform());
    cab.SetTag("Player");
    auto& cabCollider = cab.AddComponent<BoxCollider>();
    auto& station = world().CreateObject("MilkingStation").AddComponent<MilkStation>();
    m.containerMilkTruckText = &world().CreateObject("MilkLabel").AddComponent<Text>();
    Run(kFrame);
    CarInteraction& milking = Area(CarEvents::MilkStaion);
    CarInteraction& dairy = Area(CarEvents::DairyFactory);
    const int gold = PlayerData::Gold();

    // Another vehicle first: the area is taken until it leaves.
    milking.OnTriggerEnter(*player);
    EXPECT_TRUE(milking._triggered);
    station.SetFillingLevel(100);
    // The station is full, yet the truck gets nothing, because the first vehicle still holds the
    // area.
    milking.OnTriggerEnter(cabCollider);
    EXPECT_FALSE(truck.full);
    milking.OnTriggerExit(*player);

    // Anything short of 100 is refused: at 90 no milk moves, which is why the dairy then finds the
    // truck empty.
    station.SetFillingLevel(90);
    milking.OnTriggerEnter(cabCollider);
    EXPECT_EQ(Shown(), "Milking machine has not been filled to 100%.");
    milking.OnTriggerExit(cabCollider);
    dairy.OnTriggerEnter(cabCollider);
    EXPECT_EQ(Shown(), "Milk truck empty");
    dairy.OnTriggerExit(cabCollider);

    station.SetFillingLevel(100);
    milking.OnTriggerEnter(cabCollider);
    EXPECT_TRUE(truck.full);
    EXPECT_EQ(truck.fillingLevel, 100);
    // This label shows the bare number, while the water and pig labels add a percent sign.
    EXPECT_EQ(m.containerMilkTruckText->text, "100");
    EXPECT_FALSE(station.full);
    // The milk is moved, not copied: the station drops to 0 and can fill up again.
    EXPECT_EQ(station.FillingLevel(), 0);
    EXPECT_EQ(m.taskController->ItemCount(ItemType::TakeMilk), 1);
    milking.OnTriggerExit(cabCollider);
    // Refilled to show that a full truck is turned away and the station keeps its milk.
    station.SetFillingLevel(100);
    milking.OnTriggerEnter(cabCollider);
    EXPECT_EQ(Shown(), "Milk truck already full");
    EXPECT_EQ(station.FillingLevel(), 100);

    // The milking area has not been left yet; arrivals are tracked per area, so the dairy still
    // answers.
    dairy.OnTriggerEnter(cabCollider);
    EXPECT_FALSE(truck.full);
    EXPECT_EQ(truck.fillingLevel, 0);
    EXPECT_EQ(m.containerMilkTruckText->text, "0");
    // A full load brings 250, and the truck is emptied in the same step, so it cannot be sold
    // twice.
    EXPECT_EQ(PlayerData::Gold(), gold + 250);
    EXPECT_EQ(m.taskController->ItemCount(ItemType::SoldMilk), 1);
}

TEST_F(ServiceButtons, TheWaterTanksTakeAFullCartersWaterUnlessTheyAreFull) {
    GameManager& m = Open();
    auto& carter = world().CreateObject("WaterCarter").AddComponent<WaterPricep>();
    auto& tanks = world().CreateObject("WaterTanks").AddComponent<WaterTanks>();
    m.containerWaterPricepText = &world().CreateObject("WaterLabel").AddComponent<Text>();
    Run(kFrame);
    fields->type = TraktorInstrumentType::WaterPricep;
    CarInteraction& area = Area(CarEvents::WaterTanksArea);
    // Enters and leaves in one go, so the area is free again for the next visit.
    auto visit = [&] {
        area.OnTriggerEnter(*player);
        area.OnTriggerExit(*player);
    };

    visit();
    EXPECT_EQ(Shown(), "Water carter is empty");
    // Filling to 100 also marks the carter as full, which the tanks go by.
    carter.SetFillingLevel(100);
    EXPECT_EQ(m.containerWaterPricepText->text, "100%");
    tanks.SetFillingLevel(100);
    visit();
    EXPECT_EQ(Shown(), "Water tanks are full");
    // A refused delivery must leave the carter's load untouched.
    EXPECT_TRUE(carter.full);

    // Just below 100 the tanks still accept the whole load. Their level stops at 100 instead of
    // 199.9, and the carter is emptied completely.
    tanks.SetFillingLevel(99.9f);
    visit();
    EXPECT_EQ(tanks.FillingLevel(), 100);
    EXPECT_FALSE(carter.full);
    EXPECT_EQ(m.containerWaterPricepText->text, "0%");
    // The delivery to the tanks is what raises WaterBought, and the refused visits before it did
    // not.
    EXPECT_EQ(m.taskController->ItemCount(ItemType::WaterBought), 1);
    visit(); // the emptied carter is refused, so the shop sells it water again
    EXPECT_EQ(Shown(), "Water carter is empty");
}

TEST_F(ServiceButtons, TheHomeStoreTakesOnlyTheContainerTrailersPurchases) {
    GameManager& m = Open();
    GameObject& trailer = world().CreateObject("ContainerTrailer");
    auto& implement = trailer.AddComponent<TraktorInstrument>();
    auto& cargo = trailer.AddComponent<ShopCargo>();
    GameObject& side = world().CreateObject("Side", &trailer.transform());
    // The store answers to the trailer's own collider, tagged as an instrument, and not to the
    // player's vehicle.
    side.SetTag("Instrument");
    auto& collider = side.AddComponent<BoxCollider>();
    Run(kFrame);
    CarInteraction& home = Area(CarEvents::Home);
    // The right trailer without goods and goods on the wrong trailer both count for nothing; the
    // third case has both and delivers.
    const struct {
        TraktorInstrumentType kind;
        bool bought, delivered;
    } cases[] = {{TraktorInstrumentType::PricepContainer, false, false},
                 {TraktorInstrumentType::Mixer, true, false},
                 {TraktorInstrumentType::PricepContainer, true, true}};
    int delivered = 0;
    for (const auto& c : cases) {
        implement.type = c.kind;
        cargo.SetSeedsBought(c.bought);
        home.OnTriggerEnter(collider);
        // The flag adds 0 or 1, so the expected total runs 0, 0, 1 and an early delivery would be
        // caught. No exit is needed between the arrivals, because an instrument does not hold the
        // area.
        delivered += c.delivered;
        EXPECT_EQ(m.taskController->ItemCount(ItemType::DeliveredToHomeStore), delivered);
    }
    EXPECT_EQ(Message(), "You successfully delivered your purchases.");
    EXPECT_FALSE(home._triggered); // the instrument leaves the arrival mark alone
}

} // namespace
} // namespace furrow::testing
