/*
 * Checks which information panels the canvas shows as vehicles and trailers change, and that the
 * manager finds the labels and buttons it writes to. The tests call the manager and compare
 * ShownPanels with a list of names, in order. Vehicle and trailer panels act as two layers:
 * hitching adds to the vehicle's panel, unhitching removes just the trailer's, and choosing a
 * vehicle replaces both. Fixture settings such as the vehicle kinds or the missing labels are made
 * before OpenGame.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/fields/FieldsController.h"
#include "game/fields/TraktorInstrument.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

using Panels = GameSceneTest;
using Names = std::vector<std::string>;

TEST_F(Panels, EachVehicleShowsOnlyItsOwnPanel) {
    // Added before the game opens, so that the milk truck is there when ChooseCar asks for it.
    kinds.push_back(CarType::MilkTruck);
    GameManager& m = OpenGame(GameRegime::Free);
    // The scene leaves every panel on; the start hides all but the vehicle's.
    EXPECT_TRUE(ShownPanels().empty());

    // The tractor comes last on purpose to follow a vehicle with a panel: its empty list shows
    // that a vehicle without one still clears what the previous vehicle showed.
    const struct {
        CarType kind;
        Names shown;
    } cases[] = {
        {CarType::Harvester, {"HarvesterGUI"}},
        {CarType::JCB, {"JCBGUI"}},
        {CarType::MilkTruck, {"MilkTruckGUI"}},
        {CarType::Traktor, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        m.ChooseCar(c.kind);
        EXPECT_EQ(ShownPanels(), c.shown);
    }
}

TEST_F(Panels, TrailersAddTheirPanelAndTakeItAwayWhenUnhitched) {
    GameManager& m = OpenGame(GameRegime::Free);
    // The combine has a panel of its own, so the cases can show that it stays up while trailer
    // panels come and go.
    m.ChooseCar(CarType::Harvester);

    // The last three kinds add no panel. That includes the JCB implement, although the vehicle of
    // the same name has one.
    const struct {
        TraktorInstrumentType trailer;
        Names shown;
    } cases[] = {
        {TraktorInstrumentType::WaterPricep, {"HarvesterGUI", "WaterPricepGUI"}},
        {TraktorInstrumentType::TentPricep, {"HarvesterGUI", "PigsPricepGUI"}},
        {TraktorInstrumentType::PricepContainer, {"HarvesterGUI", "PricepGUI"}},
        {TraktorInstrumentType::Mixer, {"HarvesterGUI"}},
        {TraktorInstrumentType::TukMaker, {"HarvesterGUI"}},
        {TraktorInstrumentType::JCB, {"HarvesterGUI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trailer));
        m.SetOnTrailersGUI(c.trailer);
        EXPECT_EQ(ShownPanels(), c.shown);
        // Taking the trailer panel off after each case gives the next one a clean start with the
        // combine's panel alone.
        m.SetOffTrailersGUI();
        EXPECT_EQ(ShownPanels(), Names{"HarvesterGUI"});
    }
}

TEST_F(Panels, TheHitchedImplementsPanelComesBackOnRequest) {
    GameManager& m = OpenGame(GameRegime::Free);
    auto& fields = world().CreateObject("FieldsController").AddComponent<FieldsController>();
    m.fieldsController = &fields;
    m.SetOnIndividualGUI();
    // A fields controller without a current instrument is accepted and shows nothing; the tractor
    // driven here has no panel either.
    EXPECT_TRUE(ShownPanels().empty());

    auto& carter = world().CreateObject("WaterCarter").AddComponent<TraktorInstrument>();
    carter.type = TraktorInstrumentType::WaterPricep;
    // The panel is picked from the type of the current instrument, so the type is set before the
    // request.
    fields.currentInstrument = &carter;
    m.SetOnIndividualGUI();
    EXPECT_EQ(ShownPanels(), Names{"WaterPricepGUI"});
}

TEST_F(Panels, UnhitchingKeepsTheVehiclePanelsAndHidesEveryImplementPanel) {
    GameManager& m = OpenGame(GameRegime::Free);
    // Every panel is forced on by hand, so whatever is missing afterwards was hidden by the call
    // under test.
    for (const std::string& panel : kPanels)
        Object("Canvas/" + panel).SetActive(true);

    m.SetOffTrailersGUI();
    // JCBGUI is not among the names that stay, although it is a vehicle's panel in the first test:
    // unhitching hides it along with the implements' panels.
    EXPECT_EQ(ShownPanels(), (Names{"HarvesterGUI", "MilkTruckGUI"}));
    m.TurnOffCarsGUI();
    EXPECT_TRUE(ShownPanels().empty());
}

TEST_F(Panels, SwitchingVehiclesDropsTheTrailerPanel) {
    GameManager& m = OpenGame(GameRegime::Free);
    m.SetOnTrailersGUI(TraktorInstrumentType::WaterPricep);
    // The tractor has no panel, so HarvesterGUI alone proves both that the new vehicle's panel
    // came up and that the water trailer's went.
    m.ChooseNextCar();
    EXPECT_EQ(ShownPanels(), Names{"HarvesterGUI"});
}

TEST_F(Panels, LoadLabelsAreFoundAtStartAndMissingOnesReported) {
    // Set before opening, because the labels are looked up during the start.
    panelsWithoutLabel = {"MilkTruckGUI", "SeederGUI"};
    GameManager& m = OpenGame(GameRegime::Free);

    EXPECT_EQ(m.containerText.get(),
              Object("Canvas/HarvesterGUI/ContainerPercentage/Value").GetComponent<Text>());
    EXPECT_EQ(m.containerWaterPricepText.get(),
              Object("Canvas/WaterPricepGUI/ContainerPercentage/Value").GetComponent<Text>());
    // A missing label leaves a null reference and a log line; the start itself carries on.
    EXPECT_EQ(m.containerMilkTruckText.get(), nullptr);
    EXPECT_EQ(m.containerSeederText.get(), nullptr);
    std::vector<std::string> errors;
    for (const std::string& line : TakeLog())
        if (line.rfind("No container text for ", 0) == 0) errors.push_back(line);
    // The vectors are compared in order, so the seeder must be reported before the milk truck, and
    // an extra report for a label that exists would fail too.
    EXPECT_EQ(errors, (Names{"No container text for seeder", "No container text for milk truck"}));
}

TEST_F(Panels, TheMessageWindowShowsItsText) {
    GameManager& m = OpenGame(GameRegime::Free);
    m.ShowWindow("Field harvested");
    EXPECT_TRUE(Active("Canvas/FieldEndedAction"));
    EXPECT_EQ(Object("Canvas/FieldEndedAction/Message").GetComponent<Text>()->text, "Field harvested");
}

TEST_F(Panels, TheRefillAndRepairButtonsAreFoundWithTheirLabels) {
    GameManager& m = OpenGame(GameRegime::Free);
    // Pointers are compared, not texts, so the lookup must return these very components, with each
    // label taken from below its own button.
    EXPECT_EQ(m.interactionButton.get(), Object("Canvas/Refill").GetComponent<Button>());
    EXPECT_EQ(m.interactionButtonText.get(), Object("Canvas/Refill/Label").GetComponent<Text>());
    EXPECT_EQ(m.interactionRepairButton.get(), Object("Canvas/Repair").GetComponent<Button>());
    EXPECT_EQ(m.interactionRepairButtonText.get(), Object("Canvas/Repair/Label").GetComponent<Text>());
}

} // namespace
} // namespace furrow::testing
