/*
 * Checks getting out of a vehicle, walking, getting back in and steering the character with the
 * touch stick. SetUp opens a free ride, builds the character and its controls by hand and ties
 * them to the manager and the switch. The tests then call the switch, the manager or the pad's
 * event handlers directly and read the outcome from the vehicle controllers, the canvas panels,
 * the camera's target and the input axes. The manager's person has to be set before the first
 * GetOut, since that is who steps out.
 */
#include "engine/input/Input.h"
#include "engine/nav/CharacterController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/FirstPersonController.h"
#include "game/gameflow/FirstPersonControllerGUI.h"
#include "game/gameflow/OnFootSwitch.h"
#include "game/presentation/JoystickDraw.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

// Free ride, every vehicle on the farm, with the character on foot standing
// by, its on-foot controls and the button that gets out and in.
class OnFoot : public GameSceneTest {
protected:
    // The base set-up comes first, then the game is opened, because the person is handed to the
    // manager of the opened game.
    void SetUp() override {
        GameSceneTest::SetUp();
        // Set before OpenGame, so the start already finds the tutorial done.
        PlayerData::tutorialCompleted = 1;
        OpenGame(GameRegime::Free);
        GameObject& person = world().CreateObject("Person");
        // The character and its controls begin switched off, the state that goes with driving;
        // GetOut is what must bring the controls up.
        person.SetActive(false);
        person.AddComponent<CharacterController>();
        person.AddComponent<FirstPersonController>();
        manager().playerPerson = &person.transform();
        GameObject& controls = world().CreateObject("OnFootControls");
        controls.SetActive(false);
        GameObject& holder = world().CreateObject("OnFootHolder");
        gui_ = &holder.AddComponent<FirstPersonControllerGUI>();
        gui_->SetEnabled(false);
        gui_->playerCanvas = &controls;
        switch_ = &world().CreateObject("OnFootButton").AddComponent<OnFootSwitch>();
        switch_->onFootGUI = gui_;
        // One frame passes between building these objects and the first call a test makes on them.
        Run(kFrame);
    }
    Transform& Person() { return *manager().playerPerson; }
    VehicleController& Controller(CarType type) { return *Car(type).GetComponent<VehicleController>(); }

    // Borrowed pointers: the components belong to objects in the world, and both are null until
    // SetUp has run.
    FirstPersonControllerGUI* gui_ = nullptr;
    OnFootSwitch* switch_ = nullptr;
};

TEST_F(OnFoot, OutOfTheTractorItStandsAndTheCharacterWalksOnWithTheCamera) {
    CarView& tractor = Car(CarType::Traktor);
    // With no rotation the tractor's sideways axis is the world's x axis, so stepping out on the
    // driver's side from x = 0 must end at x = -stepAside with z still -20.
    tractor.transform().SetPositionAndRotation({0, 0, -20}, Quaternion::Euler(0, 0, 0));
    switch_->GetOut();
    EXPECT_TRUE(switch_->onFoot());
    // Getting out takes away canControl, a flag separate from the controller's enabled state; the
    // other tests check that it is given back.
    EXPECT_FALSE(Controller(CarType::Traktor).canControl);
    EXPECT_FALSE(Active("Canvas/CommonGUI")) << "no vehicle switch on foot";
    EXPECT_FALSE(Active("Canvas/CarGUI"));
    EXPECT_TRUE(gui_->enabled());
    EXPECT_TRUE(Active("OnFootControls"));
    // On the driver's side, facing as the tractor does.
    EXPECT_NEAR(Person().position().x, -switch_->stepAside, 1e-4);
    EXPECT_NEAR(Person().position().z, -20, 1e-4);
    EXPECT_EQ(world().FindObjectOfType<ChaseCamera>(true)->target.get(), &Person());
    // A second press out does nothing more.
    switch_->GetOut();
    EXPECT_TRUE(switch_->onFoot());
}

TEST_F(OnFoot, BackInOnlyBesideAVehicleWhichNeedNotBeTheOneLeft) {
    switch_->GetOut();
    // Far from every vehicle (they stand 10 m apart along z = -20).
    Person().SetPosition({5, 0, 30});
    // At z = 30 the character is at least 50 m from the row of vehicles, so GetIn refuses and
    // leaves the on-foot state as it was.
    EXPECT_FALSE(switch_->GetIn());
    EXPECT_TRUE(switch_->onFoot());
    // Beside the combine, 10 m east of the tractor.
    Person().SetPosition({12, 0, -21});
    // Counts the announcements, because getting in must report the change of vehicle once, not
    // once for leaving the tractor and again for taking the combine.
    int changed = 0;
    manager().CarChanged.AddCallback(this, [&] { ++changed; });
    ASSERT_TRUE(switch_->GetIn());
    // The callback writes to a local counter, so it is taken off before that counter goes out of
    // scope.
    manager().CarChanged.RemoveAll(this);
    EXPECT_FALSE(switch_->onFoot());
    // From (12, -21) the combine at (10, -20) is about 2.2 m away and the tractor at (0, -20)
    // about 12 m, so the nearer one is taken, not the one left.
    EXPECT_EQ(manager().playerCar.get(), &Car(CarType::Harvester));
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(Controller(CarType::Harvester).enabled());
    EXPECT_TRUE(Controller(CarType::Harvester).canControl);
    EXPECT_TRUE(Controller(CarType::Traktor).canControl) << "the tractor takes controls when driven next";
    EXPECT_FALSE(gui_->enabled());
    EXPECT_FALSE(Active("OnFootControls"));
    EXPECT_TRUE(Active("Canvas/CommonGUI"));
    EXPECT_EQ(world().FindObjectOfType<ChaseCamera>(true)->target.get(),
              &Car(CarType::Harvester).transform());
}

// The garage's choice, made while on foot, is driven at once.
TEST_F(OnFoot, AVehicleChosenWhileOnFootIsDrivenAndTheCharacterGoes) {
    switch_->GetOut();
    // GetIn is not called here: the manager's change of vehicle alone has to end the on-foot
    // state, bring the panels back and move the camera.
    manager().ChooseCar(CarType::JCB);
    EXPECT_FALSE(switch_->onFoot());
    EXPECT_FALSE(gui_->enabled());
    EXPECT_TRUE(Active("Canvas/CommonGUI"));
    EXPECT_EQ(world().FindObjectOfType<ChaseCamera>(true)->target.get(), &Car(CarType::JCB).transform());
    EXPECT_TRUE(Controller(CarType::Traktor).canControl) << "the tractor left behind";
}

// The floating pad: the stick comes to where the drag starts, feeds the
// axes the character walks by and goes when let go; not while driving.
TEST_F(OnFoot, TheStickFloatsToTheTouchAndWalksTheCharacter) {
    GameObject& canvas = world().CreateObject("PadCanvas");
    canvas.AddComponent<Canvas>();
    GameObject& pad = world().CreateObject("Pad");
    pad.transform().SetParent(&canvas.transform());
    RectTransform& area = pad.AddComponent<RectTransform>();
    // With a zero sizeDelta the rectangle is exactly what the anchors enclose: the left half of
    // the canvas and its lower seven tenths.
    area.anchorMin = {0, 0};
    area.anchorMax = {0.5f, 0.7f};
    area.sizeDelta = {0, 0};
    GameObject& back = world().CreateObject("Back");
    back.transform().SetParent(&pad.transform());
    back.AddComponent<RectTransform>();
    Image& backImage = back.AddComponent<Image>();
    GameObject& stick = world().CreateObject("Stick");
    stick.transform().SetParent(&pad.transform());
    RectTransform& stickRect = stick.AddComponent<RectTransform>();
    Image& stickImage = stick.AddComponent<Image>();
    Joystick& joystick = stick.AddComponent<Joystick>();
    joystick.movementRange = 80;
    // Added after its two images exist, and the checks follow without a frame in between, so both
    // must be hidden as soon as the component is in place.
    JoystickDraw& draw = pad.AddComponent<JoystickDraw>();
    EXPECT_FALSE(stickImage.enabled());
    EXPECT_FALSE(backImage.enabled());

    // The event goes straight to the handlers, so no raycast decides who receives it; the same
    // object is reused for the whole gesture.
    PointerEventData e;
    e.pointerId = 3;
    e.pressPosition = e.position = {200, 150};
    draw.OnBeginDrag(e);
    EXPECT_FALSE(stickImage.enabled()) << "driving: no pad";

    switch_->GetOut();
    draw.OnBeginDrag(e);
    EXPECT_TRUE(stickImage.enabled());
    EXPECT_TRUE(backImage.enabled());
    EXPECT_NEAR(stickRect.screenPosition().x, 200, 0.5f);
    EXPECT_NEAR(stickRect.screenPosition().y, 150, 0.5f);
    // The stick has just been centred under the finger, so there is no deflection until the drag
    // moves.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    // The drag is 1000 long against a movement range of 80, so the axis must be held at 1 rather
    // than reach 12.5; x stays at 200, which keeps the other axis at 0.
    e.position = {200, 150 + 1000}; // far up: full forward
    draw.OnDrag(e);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    // Letting go must also clear the axis, or the character would walk on with no finger on the
    // screen.
    draw.OnPointerUp(e);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(stickImage.enabled());
    EXPECT_FALSE(backImage.enabled());
}

} // namespace
} // namespace furrow::testing
