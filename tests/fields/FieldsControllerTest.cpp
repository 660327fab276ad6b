/*
 * Puts a farm scene through the fields controller's public calls and reads the results off the
 * implements, the on-screen widgets and the saved profile. The fixture builds the tractor and the
 * widgets, a test adds implements or fields, and then the scene is started and a vehicle boarded,
 * in that order. UnplugOrPlugInstrument works as a toggle: one call hitches the nearest implement,
 * the next lets it go. Where a change of vehicle matters, CarChanged is invoked by hand after
 * Drive, and delays are crossed with Seconds or Frames.
 */
#include "tests/support/FarmScene.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/fields/FieldCell.h"
#include "game/fields/TraktorInstrument.h"
#include "game/gameflow/PopupInfo.h"

namespace furrow::testing {
namespace {

// A tractor at the origin facing north, a row of implements and the panels
// and labels the controller writes to.
class FieldsControllerTest : public FarmScene {
protected:
    void SetUp() override {
        FarmScene::SetUp();
        tractor_ = &MakeBody("PlayerTracktor", {0, 1, 0});
        button_ = &world().CreateObject("PlugButton").AddComponent<Button>();
        button_->gameObject().SetActive(false);
        controller().plugUnplugInstrument = button_;
        GameObject& harvesterPanel = world().CreateObject("HarvesterPanel");
        GameObject& percentage = world().CreateObject("ContainerPercentage", &harvesterPanel.transform());
        label_ = &world().CreateObject("Label", &percentage.transform()).AddComponent<Text>();
        manager().individualHarvesterGUI = &harvesterPanel.transform();
        pricepPanel_ = &world().CreateObject("PricepPanel");
        pricepPanel_->SetActive(false);
        manager().individualPricepGUI = &pricepPanel_->transform();
        GameObject& popup = world().CreateObject("PopupInfo");
        popupText_ = &world().CreateObject("Text", &popup.transform()).AddComponent<Text>();
        popup.AddComponent<PopupInfo>().label = popupText_;
        popup.SetActive(false); // shown by its first message
        manager().popupInfo = popup.GetComponent<PopupInfo>();
    }

    // A hitchable implement: kinematic body, joint without a connected body, its anti-space collider.
    TraktorInstrument& MakeTrailer(const std::string& name, TraktorInstrumentType type, Vector3 at,
                                   float yaw = 0) {
        GameObject& trailer = MakeBody(name, at);
        trailer.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        auto& joint = trailer.AddComponent<ConfigurableJoint>();
        // With automatic configuration on, the joint would work the anchor out itself. Off, the
        // value set next stands, and the hitching test expects exactly this value back.
        joint.SetAutoConfigureConnectedAnchor(false);
        joint.SetConnectedAnchor({0, 0, -3});
        GameObject& guard = world().CreateObject("AnitSpaceCollider", &trailer.transform());
        guard.AddComponent<BoxCollider>();
        auto& instrument = trailer.AddComponent<TraktorInstrument>();
        instrument.type = type;
        // The position in this list is the order of the MakeTrailer calls, and it settles which of
        // two equally distant implements is hitched.
        controller().instrumentTransforms.emplace_back(&trailer.transform());
        return instrument;
    }
    void BeginDriving(CarType type = CarType::Traktor) {
        Begin();
        Drive(*tractor_, type);
    }
    bool ButtonShown() const { return button_->gameObject().activeSelf(); }
    static bool GuardOn(TraktorInstrument& t) {
        return t.transform().Find("AnitSpaceCollider")->gameObject().GetComponent<BoxCollider>()->enabled();
    }

    GameObject* tractor_ = nullptr;
    Button* button_ = nullptr;
    Text* label_ = nullptr;
    Text* popupText_ = nullptr;
    GameObject* pricepPanel_ = nullptr;
};

// West and East are both 5 from the tractor and Far is 30, so the tie goes to West, the first in
// the list. The second call lets West go. From x = 0.5 East is 4.5 away and West, where it was
// placed, 5.5, so the third call takes East.
TEST_F(FieldsControllerTest, HitchesTheClosestImplementTheLowerIndexOnATie) {
    TraktorInstrument& west = MakeTrailer("West", TraktorInstrumentType::Mixer, {-5, 1, 0});
    TraktorInstrument& east = MakeTrailer("East", TraktorInstrumentType::TukMaker, {5, 1, 0});
    MakeTrailer("Far", TraktorInstrumentType::WaterPricep, {0, 1, 30});
    BeginDriving();
    controller().UnplugOrPlugInstrument();
    EXPECT_EQ(controller().currentInstrument, &west);
    controller().UnplugOrPlugInstrument();
    tractor_->transform().SetPosition({0.5f, 1, 0});
    controller().UnplugOrPlugInstrument();
    EXPECT_EQ(controller().currentInstrument, &east);
    EXPECT_EQ(controller().type, TraktorInstrumentType::TukMaker);
}

TEST_F(FieldsControllerTest, HitchingCouplesTheJointAndUnhitchingLeavesTheImplementWhereItIs) {
    TraktorInstrument& trailer =
        MakeTrailer("Container", TraktorInstrumentType::PricepContainer, {0, 1, -5}, 20);
    int plugged = 0, unplugged = 0;
    controller().TrailerPluged.AddCallback(this, std::function<void()>([&] { ++plugged; }));
    controller().TrailerUnpluged.AddCallback(this, std::function<void()>([&] { ++unplugged; }));
    BeginDriving();
    // The implement stands at 20 degrees and the tractor at 10, so equal rotations after the hitch
    // prove that the implement was turned to the tractor.
    tractor_->transform().SetRotation(Quaternion::Euler(0, 10, 0));
    auto* joint = trailer.GetComponent<ConfigurableJoint>();
    joint->SetConnectedAnchor({9, 9, 9}); // moved by physics since start; the hitch restores the designer's
    auto* towing = tractor_->GetComponent<Rigidbody>();
    // Made dynamic first; otherwise the kinematic pause that follows the hitch could not be told
    // from the starting state.
    towing->SetIsKinematic(false);

    controller().UnplugOrPlugInstrument();
    EXPECT_EQ(controller().currentInstrument, &trailer);
    EXPECT_EQ(trailer.transform().rotation(), tractor_->transform().rotation());
    EXPECT_EQ(joint->connectedBody(), towing);
    EXPECT_EQ(joint->connectedAnchor(), (Vector3{0, 0, -3}));
    EXPECT_FALSE(trailer.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(towing->isKinematic());
    EXPECT_EQ(controller().CurrentTrailer(), &profile().playerTrailers[0]);
    EXPECT_EQ(controller().CurrentTrailerMaxCapacity(), 1);
    EXPECT_TRUE(pricepPanel_->activeSelf());
    EXPECT_FALSE(GuardOn(trailer));
    EXPECT_EQ(plugged, 1);
    // The tractor is held kinematic for about half a second after the hitch: still held at 0.4 s,
    // released by 0.6 s.
    Seconds(0.4);
    EXPECT_TRUE(towing->isKinematic());
    Seconds(0.2);
    EXPECT_FALSE(towing->isKinematic());

    button_->gameObject().SetActive(true);
    const Vector3 stood = trailer.transform().position();
    controller().UnplugOrPlugInstrument();
    EXPECT_EQ(controller().currentInstrument, nullptr);
    EXPECT_EQ(joint->connectedBody(), nullptr);
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
    EXPECT_TRUE(trailer.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(trailer.transform().position(), stood);
    EXPECT_EQ(controller().CurrentTrailer(), nullptr);
    EXPECT_FALSE(pricepPanel_->activeSelf());
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(GuardOn(trailer));
    EXPECT_EQ(unplugged, 1);
    EXPECT_EQ(controller().type, TraktorInstrumentType::PricepContainer); // the last kind stays
}

TEST_F(FieldsControllerTest, TheSprayerDropsAMetreWhenUnhitched) {
    TraktorInstrument& sprayer = MakeTrailer("UF1801 sprayer", TraktorInstrumentType::JCB, {0, 3, -5});
    BeginDriving();
    controller().UnplugOrPlugInstrument();
    controller().UnplugOrPlugInstrument();
    // Placed at height 3, it ends at 2, while the container of the previous test keeps its exact
    // position when let go.
    EXPECT_NEAR(sprayer.transform().position().y, 2, 1e-5f);
}

TEST_F(FieldsControllerTest, TheButtonShowsForATractorAlignedWithTheClosestImplement) {
    TraktorInstrument& trailer = MakeTrailer("Container", TraktorInstrumentType::PricepContainer, {0, 1, -5});
    BeginDriving();
    struct Case {
        float yaw; // of the implement against the tractor's heading
        CarType driving;
        bool near;
        bool shownBefore, shownAfter;
    };
    // The tractor keeps heading 0, so the yaw is the whole angle between the two. At 30 degrees to
    // either side the button appears for a tractor, at 40 it goes, so the limit lies between. An
    // aligned combine leaves the button as it was, hence the two rows with equal before and after;
    // out of line it hides the button as well. With no implement near, even perfect alignment
    // hides it.
    for (const Case& c :
         {Case{30, CarType::Traktor, true, false, true}, Case{40, CarType::Traktor, true, true, false},
          Case{-30, CarType::Traktor, true, false, true}, Case{30, CarType::Harvester, true, false, false},
          Case{30, CarType::Harvester, true, true, true}, Case{40, CarType::Harvester, true, true, false},
          Case{0, CarType::Traktor, false, true, false}}) {
        Drive(*tractor_, c.driving);
        trailer.transform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
        button_->gameObject().SetActive(c.shownBefore);
        controller().SetTraktorNearTrailer(c.near);
        EXPECT_EQ(ButtonShown(), c.shownAfter)
            << c.yaw << " " << static_cast<int>(c.driving) << " " << c.near;
    }
    // Hitched to a tractor, the button stays to unhitch, whatever the angle.
    Drive(*tractor_, CarType::Traktor);
    // The last row left the implement at 0 degrees and the button hidden. The 90 degrees and the
    // false below would each hide the button for an unhitched implement, so seeing it proves that
    // being hitched overrides both.
    controller().UnplugOrPlugInstrument();
    trailer.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    controller().SetTraktorNearTrailer(false);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(FieldsControllerTest, GrainShowsAsAPercentageAndAFullCombineSaysSoEveryTenSeconds) {
    GameObject& combine = MakeCombine({20, 1, 0});
    GameObject& header = world().CreateObject("HarvesterInstrument", &combine.transform());
    header.AddComponent<TraktorInstrument>().type = TraktorInstrumentType::Harvester;
    controller().instrumentTransforms.emplace_back(&header.transform());
    std::vector<TraktorInstrumentType> raised;
    controller().FieldChangedByVehicle.AddCallback(
        this,
        std::function<void(TraktorInstrumentType)>([&](TraktorInstrumentType t) { raised.push_back(t); }));
    Begin();
    Drive(combine, CarType::Harvester);
    manager().CarChanged.Invoke();
    PlayerCar& record = *manager().currentPlayerCarInfo;
    ASSERT_EQ(record.maxCapacity, 1000);

    struct Case {
        int count;
        const char* label;
    };
    // Halves round to the even number: 125 of 1000 is 12.5 and shows 12%, 135 is 13.5 and shows
    // 14%. 999 is 99.9 and shows 100% although one unit is still free. Harvesting 0 units adds
    // nothing and just refreshes the label.
    for (const Case& c : {Case{125, "12%"}, Case{135, "14%"}, Case{999, "100%"}, Case{0, "0%"}}) {
        record.SetCapacity(c.count);
        controller().Harvested(Agriculture::Wheat, 0);
        EXPECT_EQ(label_->text, c.label) << c.count;
    }
    // Fullness goes by the count and not by the rounded label: the 999 row showed 100% but raised
    // no event and no message.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(popupText_->text, "");

    record.SetCapacity(999);
    controller().Harvested(Agriculture::Wheat, 1);
    EXPECT_EQ(raised, (std::vector<TraktorInstrumentType>{TraktorInstrumentType::Harvester}));
    EXPECT_EQ(record.Capacity(), 1000);
    EXPECT_EQ(label_->text, "100%");
    EXPECT_EQ(popupText_->text, "Your harvester is Full");
    popupText_->text.clear();
    Seconds(9.9);
    controller().Harvested(Agriculture::Wheat, 1); // above the maximum: ignored, and no second message yet
    EXPECT_EQ(record.Capacity(), 1000);
    EXPECT_EQ(popupText_->text, "");
    // 9.9 + 0.2 = 10.1 s since the first message, past the ten-second pause. Harvesting 0 units is
    // enough to bring it again, because the combine is still full.
    Seconds(0.2);
    controller().Harvested(Agriculture::Wheat, 0);
    EXPECT_EQ(popupText_->text, "Your harvester is Full");
}

TEST_F(FieldsControllerTest, AVehicleThatHoldsNoGrainIsGivenRoomForIt) {
    BeginDriving(CarType::Traktor);
    label_->text = "before";
    // This call finds no room for grain, sets the maximum to 1000 and warns. It writes no label,
    // so the text set above survives.
    controller().Harvested(Agriculture::Wheat, 0);
    EXPECT_EQ(label_->text, "before");
    EXPECT_EQ(manager().currentPlayerCarInfo->maxCapacity, 1000);
    EXPECT_FALSE(Warnings().empty());
}

TEST_F(FieldsControllerTest, AHundredUnitsAtATimeUpToTheMaximum) {
    BeginDriving(CarType::Harvester);
    for (int k = 0; k < 3; ++k)
        controller().AddHarvestedUnits();
    EXPECT_EQ(label_->text, "300 / 1000");
    // Nine more loads would make 1200. The count reaches 1000 with the seventh of them, and the
    // last two change nothing.
    for (int k = 0; k < 9; ++k)
        controller().AddHarvestedUnits();
    EXPECT_EQ(label_->text, "1000 / 1000");
}

TEST_F(FieldsControllerTest, TheCombineTakesItsHeaderAndOtherVehiclesLetGo) {
    GameObject& combine = MakeCombine({20, 1, 0});
    GameObject& header = world().CreateObject("HarvesterInstrument", &combine.transform());
    TraktorInstrument& mounted = header.AddComponent<TraktorInstrument>();
    // The header has no joint: it hangs below the combine in the hierarchy and becomes current
    // through the change of vehicle, not through hitching.
    controller().instrumentTransforms.emplace_back(&header.transform());
    TraktorInstrument& baler = MakeTrailer("Baler", TraktorInstrumentType::TukMaker, {0, 1, -5});
    BeginDriving(CarType::Traktor);
    controller().UnplugOrPlugInstrument();
    ASSERT_EQ(controller().type, TraktorInstrumentType::TukMaker);

    Drive(combine, CarType::Harvester);
    manager().CarChanged.Invoke();
    EXPECT_EQ(controller().currentInstrument, &mounted);
    EXPECT_EQ(controller().type, TraktorInstrumentType::Harvester);
    EXPECT_EQ(label_->text, "0%");
    // Back in the tractor that still tows the baler, it is the baler's again.
    Drive(*tractor_, CarType::Traktor);
    manager().CarChanged.Invoke();
    EXPECT_EQ(controller().currentInstrument, &baler);
    EXPECT_EQ(controller().type, TraktorInstrumentType::TukMaker);
    EXPECT_TRUE(ButtonShown());
    // Unhitched first, the baler stays behind.
    controller().UnplugOrPlugInstrument();
    Drive(combine, CarType::Harvester);
    manager().CarChanged.Invoke();
    Drive(*tractor_, CarType::Traktor);
    manager().CarChanged.Invoke();
    // Nothing is tied to the tractor now, so no implement is current, yet the type keeps the last
    // kind, that of the combine's header.
    EXPECT_EQ(controller().currentInstrument, nullptr);
    EXPECT_EQ(controller().type, TraktorInstrumentType::Harvester);
}

TEST_F(FieldsControllerTest, AMountedToolBecomesCurrentOnlyBelowTheDrivenVehicle) {
    GameObject& loader = MakeBody("PlayerJCB", {20, 1, 0});
    GameObject& bucket = world().CreateObject("Bucket", &loader.transform());
    // Both tools are inactive while they get their component and type, so that SetActive(true)
    // later is the moment they come into play, with the type already set.
    bucket.SetActive(false);
    bucket.AddComponent<TraktorInstrument>().type = TraktorInstrumentType::JCB;
    GameObject& loose = world().CreateObject("LooseTool");
    loose.SetActive(false);
    loose.AddComponent<TraktorInstrument>().type = TraktorInstrumentType::Mixer;
    BeginDriving(CarType::Traktor);
    loose.SetActive(true);
    // One frame more than the accepted tool below needs, so an unchanged type means refused and
    // not merely late. Harvester is the type the controller has had from the start.
    Frames(2);
    EXPECT_EQ(controller().type, TraktorInstrumentType::Harvester);
    Drive(loader, CarType::JCB);
    bucket.SetActive(true);
    EXPECT_EQ(controller().type, TraktorInstrumentType::Harvester); // a frame later
    Frames(1);
    EXPECT_EQ(controller().type, TraktorInstrumentType::JCB);
}

TEST_F(FieldsControllerTest, MissionSetUpTouchesTheFirstFieldOnly) {
    Play(GameRegime::Missions, 3);
    // A cell is 2 by 2, so a 4 by 4 field holds four cells and (1, 1) is its last corner.
    Field& first = MakeField("Field 1", {0, 0, 60}, {4, 4});
    Field& second = MakeField("Field 2", {0, 0, -60}, {4, 4});
    BeginDriving();
    ASSERT_EQ(controller().farmFields.size(), 2u);
    controller().SetAllCellsTo(FieldState::ReadyToCutting, Agriculture::Wheat);
    controller().SetFieldRequirement(TraktorInstrumentType::TukMaker);
    EXPECT_EQ(CountCells(first, FieldState::ReadyToCutting), 4);
    EXPECT_EQ(first.CellAt(1, 1)->plantedSeed, first.CellAt(1, 1)->wheatGrass);
    EXPECT_EQ(first.CellAt(1, 1)->wheatGrass->transform().localScale().y, 1);
    EXPECT_EQ(CountCells(second, FieldState::PlantGrow), 4);
    EXPECT_EQ(first.fieldRequiresInstrument, TraktorInstrumentType::TukMaker);
    EXPECT_EQ(second.fieldRequiresInstrument, TraktorInstrumentType::Harvester);
}

TEST_F(FieldsControllerTest, SavingCopiesTheLiveCellsInFreeRideAndLevelOneOnly) {
    struct Case {
        GameRegime regime;
        int level;
        bool saved;
    };
    for (const Case& c : {Case{GameRegime::Free, 0, true}, Case{GameRegime::Missions, 1, true},
                          Case{GameRegime::Missions, 3, false}}) {
        // SetUp has already run once for this test, so the old scene is torn down before a new one
        // is built. The calls stay paired and each row starts from its own scene.
        TearDown();
        SetUp();
        Play(c.regime, c.level);
        Field& field = MakeField("Field 1", {}, {4, 2});
        MakeField("Field 2", {0, 0, 50}, {2, 2});
        BeginDriving();
        field.CellAt(1, 0)->ChangeStateTo(FieldState::ReadyToCutting);
        const auto before = *profile().fieldInfos;
        // The extra entry tells the two outcomes apart. Saving rebuilds the list from the two live
        // fields, so the entry is gone and the size is 2; without saving it stays and the size is
        // one more than before.
        profile().fieldInfos->Add(FieldInformation{}); // what an old save might hold
        controller().SaveFields();
        const auto& infos = *profile().fieldInfos;
        if (!c.saved) {
            EXPECT_EQ(infos.Size(), before.Size() + 1) << c.level;
            continue;
        }
        ASSERT_EQ(infos.Size(), 2u);
        EXPECT_EQ(infos[0].fieldName, "Field 1");
        EXPECT_EQ(infos[1].fieldName, "Field 2");
        // A 4 by 2 field is two cells in one row, and (1, 0) is the one changed after the start,
        // so the saved state must come from the live cells.
        EXPECT_EQ(infos[0].cells->At(1, 0),
                  (FieldCellInformation{FieldState::ReadyToCutting, Agriculture::Wheat, 1}));
    }
}

} // namespace
} // namespace furrow::testing
