/*
 * Drives an Animator by hand over a small rig and compares the pose, the current state and the
 * number of clip events with values worked out from the keys. A test first stores clips with Clip,
 * then builds a controller that looks them up by name, and then moves time on with Seconds. Loader
 * sets up the raise and lower controller that two of the tests share. The last test feeds broken
 * clips and controllers to the parsers and checks the error text.
 */
#include "engine/anim/Animator.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <map>

namespace furrow::testing {
namespace {

using namespace nlohmann::literals;

// A receiver for clip events.
class Counter : public Component {
public:
    int calls = 0;
    void Count() { ++calls; }
    // Clip events name their function as text, so Count is listed here under the name the clips
    // use.
    template <class O> static void Operations(O& o) { o("Count", &Counter::Count); }
};

// A loader arm with a bucket: "Arm" turns and "Arm/Bucket" slides, from
// clips held in memory.
struct Rig {
    // Controller looks clips up here while it parses, so Clip must have stored them before it is
    // called.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    // The members below are initialised in this order and depend on it: the world makes the root,
    // the root is the arm's parent and the arm is the bucket's. That nesting is what makes the
    // paths "Arm" and "Arm/Bucket" right.
    World world;
    GameObject& root = world.CreateObject("Loader");
    Transform& arm = world.CreateObject("Arm", &root.transform()).transform();
    Transform& bucket = world.CreateObject("Bucket", &arm).transform();
    Animator& animator = root.AddComponent<Animator>();
    Counter& counter = root.AddComponent<Counter>();

    void Clip(const std::string& name, const Json& doc) {
        clips[name] = std::make_shared<const AnimationClip>(AnimationClip::FromJson(doc, name));
    }
    std::shared_ptr<const AnimatorController> Controller(const Json& doc) {
        return std::make_shared<const AnimatorController>(
            AnimatorController::FromJson(doc, "Test", [this](const std::string& name) {
                auto it = clips.find(name);
                // The parser puts the place of the entry in front of this text, as in "states:
                // [0]: clip: no clip", which the last test looks for.
                if (it == clips.end()) throw FieldError("no clip \"" + name + "\"");
                return it->second;
            }));
    }
    // Time moves in steps of 0.01 s, as frames would, so transitions and events are met on the
    // way. Rounding matters because a product such as s * 100 can land just under a whole number,
    // and plain truncation would then drop a step.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 100)); ++i)
            animator.Evaluate(0.01f);
    }
    // Euler angles may be read back as 0 to 360, so a reading above 180 is turned into its
    // negative twin: 320 becomes -40, the value the clips are written in.
    float ArmAngle() const {
        return arm.localEulerAngles().x > 180 ? arm.localEulerAngles().x - 360 : arm.localEulerAngles().x;
    }
};

// Raised and lowered over one second each; the raise calls Count at its end.
Rig& Loader(Rig& r) {
    // One key is enough to hold the arm at 0.
    r.Clip("Down", R"({"length": 1, "curves": [{"path": "Arm", "property": "rotation",
        "keys": [{"time": 0, "value": [0, 0, 0]}]}]})"_json);
    // Of the three clips this one alone moves the bucket and has an event, which the blend and
    // event checks rely on.
    r.Clip("Raise", R"({"length": 1, "events": [{"time": 1, "function": "Count"}],
        "curves": [{"path": "Arm", "property": "rotation",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-40, 0, 0]}]},
                   {"path": "Arm/Bucket", "property": "position",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}]})"_json);
    r.Clip("Lower", R"({"length": 1, "curves": [{"path": "Arm", "property": "rotation",
        "keys": [{"time": 0, "value": [-40, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]}]})"_json);
    // Raise to Lower is the one transition with a duration, so it is where a blend can be seen.
    // Down is reached as the default state and no transition leads back to it.
    r.animator.SetController(r.Controller(R"({
        "parameters": [{"name": "up"}],
        "layers": [{"name": "Base", "defaultState": "Down",
            "states": [{"name": "Down", "clip": "Down"}, {"name": "Raise", "clip": "Raise"},
                       {"name": "Lower", "clip": "Lower"}],
            "transitions": [
                {"from": "Down", "to": "Raise", "conditions": [{"parameter": "up", "value": true}]},
                {"from": "Raise", "to": "Lower", "duration": 0.5, "conditions": [{"parameter": "up", "value": false}]},
                {"from": "Lower", "to": "Raise", "conditions": [{"parameter": "up", "value": true}]}]}]})"_json));
    // A step of no length evaluates the controller once before a test changes a parameter, without
    // using up clip time.
    r.animator.Evaluate(0);
    return r;
}

TEST(Animator, ABoolMovesTheArmThroughItsClipAndTheStateClockRunsOnPastTheEnd) {
    Rig r;
    Loader(r);
    EXPECT_EQ(r.animator.currentState(), "Down");
    EXPECT_FALSE(r.animator.GetBool("up"));
    r.animator.SetBool("up", true);
    r.Seconds(0.5f);
    EXPECT_EQ(r.animator.currentState(), "Raise");
    // Half of the one second raise gives half of each end value: -20 of -40 for the arm and 1 of 2
    // for the bucket. The tolerance leaves room for a step spent on entering the state.
    EXPECT_NEAR(r.ArmAngle(), -20, 0.5f);
    EXPECT_NEAR(r.bucket.localPosition().y, 1, 0.02f);
    r.Seconds(1.5f);
    AnimatorStateInfo info = r.animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Raise"));
    EXPECT_FLOAT_EQ(info.length, 1);
    // Two seconds in a clip of one second read as 2, because the state's time is not cut off at
    // the end although the pose is.
    EXPECT_NEAR(info.normalizedTime, 2, 0.02f);
    EXPECT_NEAR(r.ArmAngle(), -40, 0.01f); // held at the end
    EXPECT_EQ(r.counter.calls, 1);         // the end event fired once
}

TEST(Animator, ATransitionBlendsFromTheOldPoseAndKeysMissingFromTheNewClipGoBackToRest) {
    Rig r;
    Loader(r);
    r.animator.SetBool("up", true);
    // The raise has run past its end, so the blend starts from a still pose with the arm at -40
    // and the bucket at 2.
    r.Seconds(1.2f);
    r.animator.SetBool("up", false);
    r.Seconds(0.25f); // half way through the blend, a quarter into the lowering
    EXPECT_EQ(r.animator.currentState(), "Lower");
    EXPECT_TRUE(r.animator.IsInTransition(0));
    // Old pose -40, new pose -30: half way.
    EXPECT_NEAR(r.ArmAngle(), -35, 0.6f);
    // Only the raise keys the bucket: it blends back to where it rested.
    EXPECT_NEAR(r.bucket.localPosition().y, 1, 0.03f);
    // Now 0.75 s have passed since the bool fell. The blend of 0.5 s is over, so the arm follows
    // Lower alone: -40 + 0.75 * 40 = -10. The bucket has no key in Lower and is fully back at its
    // rest height of 0.
    r.Seconds(0.5f);
    EXPECT_FALSE(r.animator.IsInTransition(0));
    EXPECT_NEAR(r.ArmAngle(), -10, 0.6f);
    EXPECT_NEAR(r.bucket.localPosition().y, 0, 1e-4f);
}

TEST(Animator, TriggersAreUsedOnceAndAnyStateRestartsOnlyWhenTriggered) {
    Rig r;
    r.Clip("Idle", R"({"length": 1, "curves": [{"path": "Arm", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}]}]})"_json);
    // The event sits at time 0, so calls counts how often Works is entered or started over.
    r.Clip("Shake", R"({"length": 0.5, "events": [{"time": 0, "function": "Count"}],
        "curves": [{"path": "Arm", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 0.1, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]})"_json);
    // An exit time of 1 means one full length of the clip, so Works goes back to Idle after 0.5 s
    // without a condition.
    r.animator.SetController(r.Controller(R"({
        "parameters": [{"name": "VehicleWorks", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Works", "clip": "Shake"}],
            "transitions": [
                {"from": "Any", "to": "Works", "conditions": [{"parameter": "VehicleWorks"}]},
                {"from": "Works", "to": "Idle", "exitTime": 1}]}]})"_json));
    r.animator.SetTrigger("VehicleWorks");
    r.Seconds(0.3f);
    EXPECT_EQ(r.animator.currentState(), "Works");
    EXPECT_EQ(r.counter.calls, 1);
    // At 0.6 s the clip of 0.5 s is over. If the trigger were still set, the Any transition would
    // lead straight back to Works.
    r.Seconds(0.3f);
    EXPECT_EQ(r.animator.currentState(), "Idle"); // the trigger did not stay set
    r.animator.SetTrigger("VehicleWorks");
    r.Seconds(0.1f);
    r.animator.SetTrigger("VehicleWorks"); // again while working: starts over
    r.Seconds(0.1f);
    // One call for the first run, one for the second and one for the restart.
    EXPECT_EQ(r.counter.calls, 3);
    // Only 0.1 s of the 0.5 s clip has passed since the restart, which is 0.2. Without the restart
    // it would be 0.4.
    EXPECT_NEAR(r.animator.normalizedTime(), 0.2f, 0.03f);
}

TEST(Animator, LoopingEventsFireEveryLapAndUnknownNamesAreIgnored) {
    Rig r;
    r.Clip("Spin", R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Count"}],
        "curves": [{"path": "Arm", "property": "rotation",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [360, 0, 0]}]}]})"_json);
    r.animator.SetController(r.Controller(R"({"parameters": [{"name": "Active", "value": true}],
        "layers": [{"name": "Reel", "states": [{"name": "Spin", "clip": "Spin"}]}]})"_json));
    EXPECT_TRUE(r.animator.GetBool("Active"));
    r.Seconds(2.1f);
    // Laps last 0.5 s, so the event comes at 0.25, 0.75, 1.25 and 1.75 s. The fifth would be at
    // 2.25 s, after the 2.1 s run here.
    EXPECT_EQ(r.counter.calls, 4);
    r.animator.SetBool("nothing", true);
    r.animator.SetTrigger("Active"); // a bool, not a trigger
    // Setting an unknown name does not create it: it still reads as false.
    EXPECT_FALSE(r.animator.GetBool("nothing"));
    EXPECT_TRUE(r.animator.GetBool("Active"));
    // Playing the state that is already running takes its clock back to 0.
    r.animator.Play("Spin");
    EXPECT_NEAR(r.animator.normalizedTime(), 0, 1e-6f);
}

TEST(AnimationData, BadClipsAndControllersAreRefusedWithTheBadEntry) {
    // The error column holds just a part of the message, enough to tell the fault and, in several
    // rows, the entry. The row with a key at time 2 gives no length, so it depends on the default
    // length being shorter than 2.
    const struct {
        const char* clip;
        const char* error;
    } clips[] = {
        {R"({"length": 0})", "length"},
        {R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "curves: [0]: property"},
        {R"({"curves": [{"keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}]})",
         "keys: [1]: times must rise"},
        {R"({"curves": [{"keys": [{"time": 2, "value": [0, 0, 0]}]}]})", "time outside"},
        {R"({"curves": [{"keys": []}]})", "at least one key"},
        {R"({"events": [{"time": 0.5}]})", "no function"},
        {R"({"speed": 2})", "unknown field \"speed\""},
    };
    for (const auto& c : clips) {
        SCOPED_TRACE(c.clip);
        try {
            AnimationClip::FromJson(Json::parse(c.clip), "Bad");
            // Reached when the bad clip was parsed without an error. The failure is recorded
            // without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    Rig r;
    // An empty document is a valid clip, so it can stand wherever a row below needs a clip that
    // exists.
    r.Clip("Idle", R"({})"_json);
    // Rows that are not about clips use Idle, which leaves the fault named beside them as the
    // reason for the refusal.
    const struct {
        const char* controller;
        const char* error;
    } controllers[] = {
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})", "states: [0]: clip: no clip"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Idle"}, {"name": "A", "clip": "Idle"}]}]})",
         "twice"},
        {R"({"layers": [{"defaultState": "B", "states": [{"name": "A", "clip": "Idle"}]}]})", "defaultState"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Idle"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "transitions: [0]: to"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Idle"}], "transitions": [{"from": "Any", "to": "A"}]}]})",
         "neither conditions nor an exit time"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Idle"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "up"}]}]}]})",
         "no parameter \"up\""},
        {R"({"parameters": [{"name": "up", "type": "float"}], "layers": [{"states": [{"name": "A", "clip": "Idle"}]}]})",
         "parameters: [0]: type"},
    };
    for (const auto& c : controllers) {
        SCOPED_TRACE(c.controller);
        try {
            r.Controller(Json::parse(c.controller));
            ADD_FAILURE() << "accepted";
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace furrow::testing
