/*
 * Tests towing from the choice of a joint by the car's name to the winch. Knocks are hand-made
 * Collision values passed straight to the handlers, and Run moves game time on so that pauses and
 * delays can be checked on both sides of their limits. The winch test instead lets the world move
 * a real body and measures its velocity. The fixture resets the application before and after each
 * test.
 */
#include "game/towing/Tow.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/Timer.h"
#include "game/towing/CarEvacuation.h"
#include "game/towing/TowController.h"
#include "game/towing/WinchLogic.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using M = ConfigurableJointMotion;

class TowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override { FreshApplication(); }
    void TearDown() override { FreshApplication(); }
    // Runs enough whole frames to cover the time, rounding up: 0.25 s is two frames and 1.875 s is
    // fifteen.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            world_.Frame(kFrame);
    }
    // Builds a collision whose relative velocity has the given speed along z, with one default
    // contact. The contact matters, because a car ignores a collision without any. The other
    // object may stay null for handlers that do not need it.
    static Collision Knock(float speed, GameObject* other = nullptr) {
        Collision c;
        c.gameObject = other;
        c.relativeVelocity = {0, 0, speed};
        c.contacts.resize(1);
        return c;
    }

    World world_;
};

// Several names match more than one row, and the row order decides, not the place in the name:
// "BrokenUAZ_KRAZ" gives 3 although "KRAZ 2" alone gives 4, and "FuelTruckKamazUAZ" gives 0.
// Matching is case-sensitive, so "uaz" gives -1, the same as a name with no match.
TEST_F(TowTest, TheFirstRowWhoseTextTheNameContainsSetsTheJoint) {
    const struct {
        const char* name;
        int row;
    } cases[] = {{"FuelTruckKamaz", 0}, {"BrokenUAZ_KRAZ", 3}, {"FuelTruckKamazUAZ", 0},
                 {"KRAZ 2", 4},         {"TowKirovets", 5},    {"LoggingTruck (broken)", 1},
                 {"HarvesterToTow", 2}, {"Sedan", -1},         {"uaz", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TowController::JointRow(c.name), c.row) << c.name;
}

TEST_F(TowTest, JointsPerKindOfCar) {
    // The connected anchor passed in by the caller. It is expected to stand only for the Sedan,
    // which matches no row; the other cars bring their own.
    const Vector3 standard{0, 0.75f, 2.6f};
    struct Case {
        const char* name;
        Vector3 connectedAnchor, anchor;
        M linearY, angularY;
        float angularX;
    } cases[] = {
        {"Sedan", standard, {0, 0.75f, -4.3f}, M::Locked, M::Free, 0},
        {"BrokenUAZ", {0, 2.34f, 6.6f}, {0, 0.75f, -4.3f}, M::Limited, M::Limited, 60},
        {"LoggingTruck", {0, 0, 8.96f}, {0, -1.99f, 0}, M::Limited, M::Free, 60},
        {"TowKirovets", {0, 2.9f, 9}, {0, 0.75f, -4.3f}, M::Limited, M::Limited, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& truck = world_.CreateObject("Truck");
        truck.AddComponent<Rigidbody>();
        auto& joint = truck.AddComponent<ConfigurableJoint>();
        // The truck's own anchor before the set-up. Only the logging truck is expected to replace
        // it, with {0, -1.99, 0}; the others must leave it as it is.
        joint.SetAnchor({0, 0.75f, -4.3f});
        GameObject& carObject = world_.CreateObject(c.name);
        auto& body = carObject.AddComponent<Rigidbody>();
        // Starts kinematic so that the check below proves the set-up releases the body.
        body.SetIsKinematic(true);
        TowController::SetUpJoint(joint, body, standard);
        EXPECT_EQ(joint.connectedBody(), &body);
        EXPECT_FALSE(body.isKinematic());
        EXPECT_FALSE(joint.autoConfigureConnectedAnchor());
        EXPECT_LT(Vector3::Distance(joint.connectedAnchor(), c.connectedAnchor), 1e-5f);
        EXPECT_LT(Vector3::Distance(joint.anchor(), c.anchor), 1e-5f);
        EXPECT_EQ(joint.xMotion, M::Locked);
        EXPECT_EQ(joint.zMotion, M::Locked);
        EXPECT_EQ(joint.yMotion, c.linearY);
        EXPECT_EQ(joint.angularYMotion, c.angularY);
        // A locked y axis marks the car without a row: it keeps a fixed hitch point and turns
        // freely. The cars with a row get limited angles and a spring on y instead.
        if (c.linearY == M::Locked) {
            EXPECT_EQ(joint.angularXMotion, M::Free);
            EXPECT_EQ(joint.angularZMotion, M::Free);
            EXPECT_TRUE(joint.enablePreprocessing);
        } else {
            EXPECT_EQ(joint.angularXMotion, M::Limited);
            EXPECT_EQ(joint.lowAngularXLimit.limit, -c.angularX);
            EXPECT_EQ(joint.highAngularXLimit.limit, c.angularX);
            EXPECT_EQ(joint.angularZLimit.limit, 5);
            EXPECT_EQ(joint.yDrive.positionSpring, 50);
            EXPECT_EQ(joint.yDrive.positionDamper, 5);
            EXPECT_EQ(joint.yDrive.maximumForce, 0);
            EXPECT_FALSE(joint.enablePreprocessing);
            // The logging truck swings freely about y, so this limit applies only to the two cars
            // that have it limited.
            if (c.angularY == M::Limited) {
                EXPECT_EQ(joint.angularYLimit.limit, 30);
            }
        }
    }
}

// With a penalty of 30, time goes from 100 to 70 on the first counted knock, stays at 70 for a
// knock 4.5 s later, and drops from 20 to 0, not -10, once 5.5 s have passed.
TEST_F(TowTest, HardKnocksCostThirtySecondsOnceInFiveAndNeverBelowZero) {
    GameObject& panel = world_.CreateObject("Timer");
    Timer& timer = panel.AddComponent<Timer>();
    TowController& tow = world_.CreateObject("Truck").AddComponent<TowController>();
    tow.timer = &timer;
    world_.Frame(kFrame);
    timer.timerActive = true;
    timer.residualTime = 100;
    Run(0.25); // more than five seconds since the start's count
    // 6.9 must cost nothing and 7 must count, so the threshold itself belongs to the hard knocks.
    tow.OnCollisionEnter(Knock(6.9f));
    EXPECT_EQ(timer.residualTime, 100);
    tow.OnCollisionEnter(Knock(7));
    EXPECT_EQ(timer.residualTime, 70);
    Run(4.5);
    tow.OnCollisionEnter(Knock(20));
    EXPECT_EQ(timer.residualTime, 70);
    Run(1);
    timer.residualTime = 20;
    tow.OnCollisionEnter(Knock(8));
    EXPECT_EQ(timer.residualTime, 0);
    // Without a running level timer a knock costs nothing.
    Run(6);
    // Six seconds after the last counted knock the pause is over, so only the inactive timer can
    // explain why the next one is free.
    timer.timerActive = false;
    timer.residualTime = 50;
    tow.OnCollisionEnter(Knock(9));
    EXPECT_EQ(timer.residualTime, 50);
}

TEST_F(TowTest, AReleasedCarRollsOnForTwoSecondsThenFreezes) {
    GameObject& carObject = world_.CreateObject("BrokenUAZ");
    auto& body = carObject.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    GameObject& halo = world_.CreateObject("Halo", &carObject.transform());
    CarEvacuation& car = carObject.AddComponent<CarEvacuation>();
    car.halo = &halo;
    world_.Frame(kFrame);
    // The car starts out decoupled, so coupling it below is a real change of state.
    EXPECT_EQ(car.State(), EvacuationState::Decoupled);
    car.ChangeState(EvacuationState::Coupled);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FALSE(halo.activeSelf());
    car.ChangeState(EvacuationState::Decoupled);
    EXPECT_TRUE(halo.activeSelf());
    // Fifteen frames stop just short of two seconds, with the body still moving freely. Two more
    // reach 2.125 s, when it must be frozen again.
    Run(1.875);
    EXPECT_FALSE(body.isKinematic());
    Run(0.25);
    EXPECT_TRUE(body.isKinematic());
}

TEST_F(TowTest, CarsReportHardKnocksButNotLogsNorWhileBlocked) {
    CarEvacuation& car = world_.CreateObject("Car").AddComponent<CarEvacuation>();
    int reported = 0;
    car.CollisionHappened.AddCallback(&car, [&] { ++reported; });
    GameObject& wall = world_.CreateObject("Wall");
    // Nothing but the name sets this object apart from the wall, so the name is what exempts it,
    // even at speed 30.
    GameObject& log = world_.CreateObject("PileLog 3");
    world_.Frame(kFrame);
    car.OnCollisionEnter(Knock(5.9f, &wall));
    EXPECT_EQ(reported, 0);
    car.OnCollisionEnter(Knock(6, &wall));
    EXPECT_EQ(reported, 1);
    car.OnCollisionEnter(Knock(30, &log));
    EXPECT_EQ(reported, 1);
    // Fast enough and against the wall, but with an empty contact list, which must not be
    // reported.
    Collision none = Knock(30, &wall);
    none.contacts.clear();
    car.OnCollisionEnter(none);
    EXPECT_EQ(reported, 1);
    // Blocks reports for a while. Knocks at once and after 4.5 s stay unreported, and the one
    // after 5.25 s counts again, so the block ends between those two times.
    car.DamageBlocker();
    car.OnCollisionEnter(Knock(10, &wall));
    Run(4.5);
    car.OnCollisionEnter(Knock(10, &wall));
    EXPECT_EQ(reported, 1);
    Run(0.75);
    car.OnCollisionEnter(Knock(10, &wall));
    EXPECT_EQ(reported, 2);
}

TEST_F(TowTest, TheWinchPullsWhileItsButtonIsHeldAndLetsGoTooCloseOrTooFar) {
    GameObject& truck = world_.CreateObject("Truck");
    auto& body = truck.AddComponent<Rigidbody>();
    body.SetMass(6000);
    // Without gravity the winch's pull is the only thing expected to move the truck, so its
    // velocity can be compared directly.
    body.SetUseGravity(false);
    GameObject& point = world_.CreateObject(WinchLogic::kWinchPoint, &truck.transform());
    point.AddComponent<LineRenderer>();
    GameManager& manager = world_.CreateObject("Manager").AddComponent<GameManager>();
    // Set before the first frame, because the pull force checked after that frame is worked out
    // from this truck's mass: 6000 * 12 = 72000.
    manager.playerTransform = &truck.transform();
    GameObject& ui = world_.CreateObject("Winch");
    WinchLogic& winch = ui.AddComponent<WinchLogic>();
    auto& pull = world_.CreateObject("Pull").AddComponent<Button>();
    auto& stop = world_.CreateObject("Stop").AddComponent<Button>();
    int stopped = 0;
    // The winch reports a release through its stop button, so this counter tells how often it let
    // go by itself.
    stop.AddListener(&ui, [&] { ++stopped; });
    winch.dragButton = &pull;
    winch.stopButton = &stop;
    world_.Frame(kFrame);
    EXPECT_EQ(winch.dragForce, 6000 * 12);
    winch.AttachAt({0, 0, 20});
    ASSERT_TRUE(winch.Attached());
    Run(1);
    EXPECT_LT(body.velocity().magnitude(), 1e-3f) << "no pull without the button held";
    // Entering the button stands for holding it down, and leaving it for letting go.
    pull.pointerEntered.Invoke();
    Run(1);
    // No ground under the point in the air: the cable goes 2.5 m below it.
    const Vector3 towards =
        (Vector3{0, -WinchLogic::kNoGroundDrop, 20} - point.transform().position()).normalized();
    EXPECT_NEAR(body.velocity().magnitude(), WinchLogic::kPullSpeed, 0.05f);
    // The dot product of two unit vectors is near 1 only when they point the same way, so the
    // truck heads straight for the cable's end as seen from where it is now.
    EXPECT_NEAR(Vector3::Dot(body.velocity().normalized(), towards), 1, 1e-3f);
    pull.pointerExited.Invoke();
    // Letting go of the button only stops the pull; the cable stays hooked and no release is
    // reported.
    EXPECT_TRUE(winch.Attached());
    EXPECT_EQ(stopped, 0);
    // Drawn in to within three metres, the winch lets go and says so on its stop button.
    truck.transform().SetPosition({0, 0, 18});
    pull.pointerEntered.Invoke();
    Run(0.25);
    EXPECT_FALSE(winch.Attached());
    EXPECT_EQ(stopped, 1);
    // Hooked and driven off beyond the cable's reach, likewise.
    winch.AttachAt({0, 0, 20});
    pull.pointerExited.Invoke();
    // Now 60 m from the hook. The button is not held this time, so the check on reach has to work
    // without a pull.
    truck.transform().SetPosition({0, 0, -40});
    Run(0.25);
    EXPECT_FALSE(winch.Attached());
    EXPECT_EQ(stopped, 2);
}

} // namespace
} // namespace furrow::testing
