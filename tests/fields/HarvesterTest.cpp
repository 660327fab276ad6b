/*
 * Follows grain from the cutting header through the combine's store and tube into a trailer, then
 * covers the sprayer, the turning labels and the tree sensor. HarvesterTest wires the combine, and
 * TubeTest adds a trailer under its tube and opens the flow. SprinklerTest hitches a sprayer in
 * its set-up and times what follows a click, and FillingIndicatorTest measures how long a label
 * takes to follow a camera. The parts act on triggers and timers, so the tests move bodies or let
 * time pass and then look at colliders, particles, pictures and counts.
 */
#include "tests/support/FarmScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/PersistentCall.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/cargo/CargoContainer.h"
#include "game/fields/ContainerFillerInstrument.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FillingIndicator.h"
#include "game/fields/GrainHopper.h"
#include "game/fields/Harvester.h"
#include "game/fields/HarvesterController.h"
#include "game/fields/HarvesterHand.h"
#include "game/fields/SprinklerController.h"
#include "game/fields/TraktorInstrument.h"
#include "game/gameflow/PopupInfo.h"
#include "game/missions/TaskController.h"

#include <algorithm>

namespace furrow::testing {
namespace {

// The combine with its reel animation, header, tube and the harvester panel's reel button.
class HarvesterTest : public FarmScene {
protected:
    void SetUp() override {
        FarmScene::SetUp();
        combine_ = &MakeCombine({-16, 1, 0});
        reel_ = &combine_->AddComponent<Animator>();
        reel_->controller.controller = AnimationAssets::Controller("Harvester");
        header_ = &MakeTool(*combine_, "HarvesterInstrument", {}, {1.5f, 2, 5.9f});
        header_->gameObject().AddComponent<TraktorInstrument>();
        controller().instrumentTransforms.emplace_back(&header_->transform());
        tube_ = &MakeTool(*combine_, "Tube", {4, 0, 0}, {2, 2, 2}, "Untagged");
        tube_->SetEnabled(false);
        filler_ = &tube_->gameObject().AddComponent<ContainerFillerInstrument>();
        filler_->particles = &tube_->gameObject().AddComponent<ParticleSystem>();
        GameObject& tubeArm = world().CreateObject("TubeArm", &combine_->transform());
        switches_ = &combine_->AddComponent<HarvesterController>();
        // The two names run against their effect: workState holds the picture shown while the reel
        // is off, driveState the one shown while it runs.
        switches_->workState = "reel_idle";
        switches_->driveState = "reel_works";
        switches_->fillTubeAnimation = &tubeArm.AddComponent<Animator>();
        switches_->fillTubeAnimation->controller.controller = AnimationAssets::Controller("HarvesterTube");
        switches_->triggerFillContainer = tube_;
        GameObject& panel = world().CreateObject("HarvesterPanel");
        GameObject& button = world().CreateObject("ReelToWorkStateButton", &panel.transform());
        reelButton_ = &button.AddComponent<Button>();
        button.AddComponent<Image>();
        manager().individualHarvesterGUI = &panel.transform();
    }
    void BeginHarvest() {
        Begin();
        Drive(*combine_, CarType::Harvester);
        manager().CarChanged.Invoke();
        manager().individualHarvesterGUI->gameObject().SetActive(true); // the combine's own panel
    }
    PlayerCar& grain() { return *manager().currentPlayerCarInfo; }
    std::string ReelPicture() const { return reelButton_->GetComponent<Image>()->sprite; }

    GameObject* combine_ = nullptr;
    Animator* reel_ = nullptr;
    BoxCollider* header_ = nullptr;
    BoxCollider* tube_ = nullptr;
    ContainerFillerInstrument* filler_ = nullptr;
    HarvesterController* switches_ = nullptr;
    Button* reelButton_ = nullptr;
};

TEST_F(HarvesterTest, TheReelButtonSwitchesTheCuttingHeaderOnAndOff) {
    BeginHarvest();
    EXPECT_FALSE(header_->enabled());
    ASSERT_TRUE(reelButton_->Click());
    EXPECT_TRUE(reel_->GetBool("Active"));
    EXPECT_TRUE(header_->enabled());
    EXPECT_EQ(ReelPicture(), "reel_works");
    ASSERT_TRUE(reelButton_->Click());
    EXPECT_FALSE(reel_->GetBool("Active"));
    EXPECT_FALSE(header_->enabled());
    EXPECT_EQ(ReelPicture(), "reel_idle");

    switches_->SetFillTube();
    EXPECT_TRUE(tube_->enabled());
    EXPECT_TRUE(switches_->fillTubeAnimation->GetBool("Active"));
    switches_->SetFillTube();
    EXPECT_FALSE(tube_->enabled());
}

TEST_F(HarvesterTest, TheHopperFillsAsTheCombineCutsAndSaysWhenItIsFull) {
    auto& hopper = combine_->AddComponent<GrainHopper>();
    hopper.cutsPerLoad = 10;
    PersistentCall load;
    load.target = &controller().gameObject();
    load.component = "FieldsController";
    load.operation = "AddHarvestedUnits";
    PersistentCall refresh = load;
    refresh.operation = "Harvested";
    refresh.args = Json::array({0, 0});
    // The order matters: the first call adds a hundred units, and the second harvests 0 units,
    // which refreshes the label and reports a full combine from the new count.
    hopper.onLoad = {load, refresh};
    ComponentRegistry::Register<FieldsController>("FieldsController"); // calls find it by name
    Play(GameRegime::Missions, 1);
    Field& field = MakeField("Field 1", {}, {20, 20});
    GameObject& popup = world().CreateObject("PopupInfo");
    manager().popupInfo = &popup.AddComponent<PopupInfo>();
    popup.SetActive(false);
    BeginHarvest();
    controller().SetAllCellsTo(FieldState::ReadyToCutting, Agriculture::Wheat);
    // 800 leaves room for two loads of 100. It is set after boarding, because grain() refers to
    // the record of the vehicle now driven.
    grain().SetCapacity(800);

    reelButton_->Click();
    // The drive runs along x across a field ten cells long, with the header's 5.9 lying across the
    // path, and 30 cuts are three rows' worth. At 10 cuts a load that makes three loads: the first
    // brings 900, the second 1000, and the third is refused.
    MoveBody(*combine_, {16, 1, 0}, 120);
    EXPECT_EQ(field.CutCells(), 30);
    EXPECT_EQ(hopper.cuts(), 30);
    EXPECT_EQ(grain().Capacity(), 1000); // two loads fit, the third does not
    EXPECT_TRUE(popup.activeSelf());     // "Your harvester is Full"
}

// The tube over a trailer's load body: one unit every 0.3 s while the combine has grain.
class TubeTest : public HarvesterTest {
protected:
    void BuildTrailer(int maxLoad) {
        // The tube sits 4 to the side of the combine, so with the combine at x = -16 it is at -12,
        // right over the trailer.
        GameObject& trailer = MakeBody("Trailer", {-12, 1, 0}, {1, 1, 1});
        GameObject& body = world().CreateObject("LoadBody", &trailer.transform());
        body.SetTag("Container");
        body.AddComponent<BoxCollider>().SetSize({2, 1, 2});
        container_ = &body.AddComponent<CargoContainer>();
        container_->type = TraktorInstrumentType::Mixer;
        // Something else under the tube as well.
        MakeBody("Wheel", {-12, 1, 0.5f}, {0.5f, 0.5f, 0.5f});
        missions_ = &MakeMissions();
        BeginHarvest();
        // The limit that counts for a container of type Mixer is the one in this profile entry, so
        // the maximum is set here and not on the container.
        profile().playerTrailers[1].maxCapacity = maxLoad;
        // Opened last: no time passes between this and the test setting the grain, so the first
        // unit already comes out of that amount.
        switches_->SetFillTube();
    }
    CargoContainer* container_ = nullptr;
    TaskController* missions_ = nullptr;
};

TEST_F(TubeTest, FiveUnitsPourAcrossInAboutASecondAndAHalfThenTheStreamStops) {
    BuildTrailer(100);
    grain().SetCapacity(5);
    // At 0.3 s a unit, four have crossed after 1.2 s and the fifth after 1.5, so the looks at 1.3
    // and 1.7 s lie on either side of the last one.
    Seconds(1.3);
    EXPECT_GE(container_->ContainerCapacity(), 4);
    Seconds(0.4);
    EXPECT_EQ(container_->ContainerCapacity(), 5);
    EXPECT_EQ(grain().Capacity(), 0);
    EXPECT_EQ(missions_->ItemCount(ItemType::TakeMilk), 5);
    Frames(2);
    EXPECT_FALSE(filler_->particles->isPlaying());
}

TEST_F(TubeTest, AFullTrailerLeavesTheGrainInTheCombine) {
    BuildTrailer(2);
    grain().SetCapacity(5);
    // Time for six units at 0.3 s each, so the limit of 2 is what stops the flow.
    Seconds(2);
    EXPECT_EQ(container_->ContainerCapacity(), 2);
    EXPECT_EQ(grain().Capacity(), 3);
    // Units the trailer refuses are not counted for the missions either; they stay with the
    // combine, 5 - 2 = 3.
    EXPECT_EQ(missions_->ItemCount(ItemType::TakeMilk), 2);
    const auto warnings = Warnings();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("Trailer is full!") != std::string::npos;
    }));
}

TEST_F(TubeTest, LeavingTheTrailerStopsTheStream) {
    BuildTrailer(100);
    // Far more than can pour in the time, so running dry cannot be why the stream stops.
    grain().SetCapacity(500);
    Seconds(0.5);
    EXPECT_TRUE(filler_->particles->isPlaying());
    MoveBody(*combine_, {-16, 1, 20}, 5);
    Frames(2);
    EXPECT_FALSE(filler_->particles->isPlaying());
    EXPECT_EQ(filler_->container, nullptr);
    const int moved = container_->ContainerCapacity();
    Seconds(1);
    EXPECT_EQ(container_->ContainerCapacity(), moved);
}

// The sprayer's switch, its boom, its spray zone 8 s later and its spray 10 s later.
class SprinklerTest : public FarmScene {
protected:
    void SetUp() override {
        FarmScene::SetUp();
        GameObject& sprayer = MakeBody("UF1801", {0, 1, -5});
        auto& instrument = sprayer.AddComponent<TraktorInstrument>();
        instrument.type = TraktorInstrumentType::JCB;
        controller().instrumentTransforms.emplace_back(&sprayer.transform());
        spray_ = &world().CreateObject("Nozzles", &sprayer.transform()).AddComponent<ParticleSystem>();
        // Neither playing nor looping at first, so that both, when seen later, come from the
        // switch.
        spray_->playOnAwake = false;
        spray_->looping = false;
        zone_ = &MakeTool(sprayer, "SprayZone", {0, 0, -2}, {6, 1, 2}, "Untagged");
        zone_->SetEnabled(false);
        GameObject& button = world().CreateObject("SprinklerButton");
        button.AddComponent<Image>();
        sprinkler_ = &world().CreateObject("Sprinkler").AddComponent<SprinklerController>();
        sprinkler_->sprinklerButton = &button.AddComponent<Button>();
        // The scene's binding of the switch.
        sprinkler_->sprinklerButton->AddListener(sprinkler_, &SprinklerController::SwitchSprinkler);
        sprinkler_->sprinklerAnimator = &sprayer.AddComponent<SwitchAnimation>();
        sprinkler_->triggerSprinkler = zone_;
        sprinkler_->sprinklerInstrument = &instrument;
        sprinkler_->workState = "spray_off";
        sprinkler_->driveState = "spray_on";
        tractor_ = &MakeBody("PlayerTracktor", {0, 1, 0});
        Begin();
        Drive(*tractor_, CarType::Traktor);
        // The two button checks run before each test of the fixture: hitching the sprayer is what
        // brings the switch up.
        EXPECT_FALSE(button.activeSelf()) << "the switch shows before the sprayer is hitched";
        controller().UnplugOrPlugInstrument();
        EXPECT_TRUE(button.activeSelf());
    }
    Button& button() { return *sprinkler_->sprinklerButton; }
    std::string Picture() { return button().GetComponent<Image>()->sprite; }

    ParticleSystem* spray_ = nullptr;
    BoxCollider* zone_ = nullptr;
    SprinklerController* sprinkler_ = nullptr;
    GameObject* tractor_ = nullptr;
};

TEST_F(SprinklerTest, TheBoomOpensTheZoneAndTheSprayLaterAndTheSwitchRests) {
    ASSERT_TRUE(button().Click());
    EXPECT_TRUE(sprinkler_->sprinklerAnimator->GetBool("Active"));
    EXPECT_EQ(Picture(), "spray_on");
    EXPECT_FALSE(button().Click()); // resting
    // Times count from the first click: the zone opens between 7.9 and 8.1 s, the spray starts
    // between 8.1 and 10.1 s. By then the button's rest is over too, so the next click is taken.
    Seconds(7.9);
    EXPECT_FALSE(zone_->enabled());
    Seconds(0.2);
    EXPECT_TRUE(zone_->enabled());
    EXPECT_FALSE(spray_->isPlaying());
    Seconds(2);
    EXPECT_TRUE(spray_->isPlaying());
    EXPECT_TRUE(spray_->looping);
    ASSERT_TRUE(button().Click());
    EXPECT_EQ(Picture(), "spray_off");
    // Switching off stops the spray at once, while the zone is looked at only after its delay of
    // about 8 s.
    EXPECT_FALSE(spray_->isPlaying());
    Seconds(8.1);
    EXPECT_FALSE(zone_->enabled());
}

TEST_F(SprinklerTest, UnhitchingSwitchesAWorkingSprayerOff) {
    // On an idle sprayer the call must not act as a toggle and start it.
    sprinkler_->UnplugSprinkler();
    EXPECT_FALSE(sprinkler_->sprinklerAnimator->GetBool("Active"));
    ASSERT_TRUE(button().Click());
    Seconds(10.1);
    sprinkler_->UnplugSprinkler();
    EXPECT_FALSE(sprinkler_->sprinklerAnimator->GetBool("Active"));
    EXPECT_EQ(Picture(), "spray_off");
    controller().UnplugOrPlugInstrument();
    EXPECT_FALSE(button().gameObject().activeSelf());
}

TEST_F(SprinklerTest, SwitchedOffBeforeTheSprayStartsItNeverStarts) {
    ASSERT_TRUE(button().Click());
    Seconds(5);
    sprinkler_->SwitchSprinkler(); // the scene's binding, not the resting button
    // 5 + 6 = 11 s after the first click, past both the zone's 8 s and the spray's 10 s, so a
    // start still pending from that click would have shown by now.
    Seconds(6);
    EXPECT_FALSE(spray_->isPlaying());
    EXPECT_FALSE(zone_->enabled());
    EXPECT_EQ(Picture(), "spray_off");
}

// World labels turn with the camera: often when it is near, seldom when far.
class FillingIndicatorTest : public FarmScene {
protected:
    void Build(float distance) {
        GameObject& camera = world().CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera_ = &camera.transform();
        GameObject& person = world().CreateObject("Person");
        // While the person is inactive the labels follow the main camera; once it is active they
        // follow onFoot_, which is turned -90 degrees so that the two headings cannot be confused.
        person.SetActive(false);
        manager().playerPerson = &person.transform();
        onFoot_ = &world().CreateObject("OnFootCamera", &person.transform()).transform();
        onFoot_->SetRotation(Quaternion::Euler(0, -90, 0));
        GameObject& label = world().CreateObject("Label");
        label.transform().SetPosition({0, 0, distance});
        label_ = &label.AddComponent<FillingIndicator>();
        label_->firstPersonCharCamera = onFoot_;
        Begin();
    }
    // Seconds until the label takes the camera's new heading.
    double TurnDelay(Transform& camera, float yaw) {
        camera.SetRotation(Quaternion::Euler(0, yaw, 0));
        double waited = 0;
        // A dot product of 0.999 is an angle of about 2.6 degrees. The new yaw must differ from
        // the label's present heading by more than that, or the wait is 0. For a label that never
        // turns the loop gives up at 30 s, outside the bounds the tests allow.
        while (Vector3::Dot(label_->transform().forward(), camera.forward()) < 0.999f && waited < 30) {
            Frames(1);
            waited += kStep;
        }
        return waited;
    }
    Transform* camera_ = nullptr;
    Transform* onFoot_ = nullptr;
    FillingIndicator* label_ = nullptr;
};

TEST_F(FillingIndicatorTest, ANearLabelTurnsEveryOneAndAHalfToTwoAndAHalfSeconds) {
    Build(89);
    EXPECT_GT(Vector3::Dot(label_->transform().forward(), camera_->forward()), 0.999f);
    const double first = TurnDelay(*camera_, 60);
    EXPECT_GE(first, 1.4);
    EXPECT_LE(first, 2.6);
    Seconds(0.1);
    const double second = TurnDelay(*camera_, 120);
    // The 0.1 s waited above already belongs to the second interval, so it is added back before
    // the two are compared.
    EXPECT_NEAR(second + 0.1, first + 0.02, 0.05); // drawn once per label
}

TEST_F(FillingIndicatorTest, AFarLabelTurnsEveryTenToThirteenSeconds) {
    // One more than in the near test, so the distance from which a label counts as far lies above
    // 89 and no higher than 90.
    Build(90);
    const double delay = TurnDelay(*camera_, 60);
    EXPECT_GE(delay, 9.9);
    EXPECT_LE(delay, 13.1);
}

TEST_F(FillingIndicatorTest, OnFootTheLabelsFollowTheCharactersCamera) {
    Build(10);
    manager().playerPerson->gameObject().SetActive(true);
    // Longer than the longest near interval of 2.5 s, so a turn is sure to have come.
    Seconds(2.6);
    EXPECT_GT(Vector3::Dot(label_->transform().forward(), onFoot_->forward()), 0.999f);
}

TEST(HarvesterHand, NoticesATreeComingAndGoing) {
    World world;
    GameObject& hand = world.CreateObject("Hand");
    HarvesterHand& sensor = hand.AddComponent<HarvesterHand>();
    int changes = 0;
    sensor.HandStateChanged.AddCallback(&sensor, std::function<void()>([&] { ++changes; }));
    GameObject& tree = world.CreateObject("Tree");
    tree.SetTag("Tree");
    auto& trunk = tree.AddComponent<BoxCollider>();
    GameObject& rock = world.CreateObject("Rock");
    auto& stone = rock.AddComponent<BoxCollider>();
    // The trigger callbacks are called by hand, with no physics running. The rock does not carry
    // the Tree tag and is ignored; the trunk's coming and going count one change each, which makes
    // the 2 at the end.
    sensor.OnTriggerEnter(stone);
    EXPECT_EQ(changes, 0);
    sensor.OnTriggerEnter(trunk);
    EXPECT_TRUE(sensor.treeCaptured);
    EXPECT_EQ(sensor.tree, &tree);
    sensor.OnTriggerExit(trunk);
    EXPECT_FALSE(sensor.treeCaptured);
    EXPECT_EQ(sensor.tree, nullptr);
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace furrow::testing
