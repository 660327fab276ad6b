/*
 * Checks when routines started on a component resume, where they run among the frame's hooks, and
 * what ends them. The tests start coroutines with StartRoutine, step a World by hand with Frame,
 * and mostly compare the shared Recorder journal with an exact sequence. Within a frame the
 * expected order is Start, FixedUpdate, Update, the routines waiting for the next frame,
 * LateUpdate, and then the hooks of destroyed objects. Take empties the journal, so an expectation
 * covers what was noted since the previous Take or reset.
 */
#include "engine/data/Log.h"
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Notes the frame in which the wait was over.
template <class W> Routine MarkAfter(W wait, long* frame) {
    co_await wait;
    *frame = World::Current().frameCount();
}

// Does not end by itself, so it counts as running until something stops it. It notes nothing when
// started; the first line comes after the first wait. The name is taken by value because the
// coroutine outlives the call and keeps its own copy, where a reference to a temporary would
// dangle.
Routine Ticker(std::string name) {
    for (;;) {
        co_await NextFrame{};
        Recorder::Note(name);
    }
}

// Notes "<name> 0" at the start and one more line after each wait. With waits 0 the loop is
// skipped, so the body ends without suspending and is over before StartRoutine returns.
Routine Steps(std::string name, int waits) {
    Recorder::Note(name + " 0");
    for (int i = 1; i <= waits; ++i) {
        co_await NextFrame{};
        Recorder::Note(name + " " + std::to_string(i));
    }
}

// Owns routines and notes nothing itself.
class Owner : public Component {};

using RoutineTest = WorldTest;

// Frames last 1/32 s, which binary floating point holds exactly, so the expected frames can be
// worked out by hand. For 0.1 s, three frames give 0.09375 s and four give 0.125 s, hence frame 4.
// At half speed a frame adds 0.015625 s: six give 0.09375 s, seven give 0.109375 s, hence frame 7.
// Started in the update of frame 1, the same wait counts from there and ends in frame 5. With the
// clock stopped, waits on game time or fixed steps do not end, while frame and real-time waits do.
TEST_F(RoutineTest, WaitsEndInTheExpectedFrame) {
    using Make = std::function<Routine(long*)>;
    struct Case {
        const char* name;
        Make make;
        float scale;
        int startFrame; // 0: before the first frame, 1: in the first frame's update
        // 0 means that the wait was over inside StartRoutine, before a frame had run:
        // WaitFrames{0} does that, whereas WaitSeconds{0} still waits for frame 1.
        long resumed;   // -1: not within the frames run
    };
    const Case cases[] = {
        {"next frame", [](long* f) { return MarkAfter(NextFrame{}, f); }, 1, 0, 1},
        {"3 frames", [](long* f) { return MarkAfter(WaitFrames{3}, f); }, 1, 0, 3},
        {"0 frames", [](long* f) { return MarkAfter(WaitFrames{0}, f); }, 1, 0, 0},
        {"0.1 s", [](long* f) { return MarkAfter(WaitSeconds{0.1}, f); }, 1, 0, 4},
        {"0 s", [](long* f) { return MarkAfter(WaitSeconds{0}, f); }, 1, 0, 1},
        {"0.1 real s", [](long* f) { return MarkAfter(WaitRealSeconds{0.1}, f); }, 1, 0, 4},
        {"fixed step", [](long* f) { return MarkAfter(WaitFixedStep{}, f); }, 1, 0, 1},
        {"0.1 s at half speed", [](long* f) { return MarkAfter(WaitSeconds{0.1}, f); }, 0.5f, 0, 7},
        {"next frame, stopped clock", [](long* f) { return MarkAfter(NextFrame{}, f); }, 0, 0, 1},
        {"3 frames, stopped clock", [](long* f) { return MarkAfter(WaitFrames{3}, f); }, 0, 0, 3},
        {"0.1 s, stopped clock", [](long* f) { return MarkAfter(WaitSeconds{0.1}, f); }, 0, 0, -1},
        {"0.1 real s, stopped clock", [](long* f) { return MarkAfter(WaitRealSeconds{0.1}, f); }, 0, 0, 4},
        {"fixed step, stopped clock", [](long* f) { return MarkAfter(WaitFixedStep{}, f); }, 0, 0, -1},
        {"next frame from update", [](long* f) { return MarkAfter(NextFrame{}, f); }, 1, 1, 2},
        {"2 frames from update", [](long* f) { return MarkAfter(WaitFrames{2}, f); }, 1, 1, 3},
        {"0.1 s from update", [](long* f) { return MarkAfter(WaitSeconds{0.1}, f); }, 1, 1, 5},
        {"0.1 real s from update", [](long* f) { return MarkAfter(WaitRealSeconds{0.1}, f); }, 1, 1, 5},
        {"fixed step from update", [](long* f) { return MarkAfter(WaitFixedStep{}, f); }, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the "Update A" action of the previous case, which refers to locals that no longer
        // exist.
        Recorder::ResetClassState();
        World w;
        auto& rec = w.CreateObject("A").AddComponent<Recorder>();
        Recorder::Take();
        long resumed = -1;
        w.SetTimeScale(c.scale);
        if (c.startFrame == 0)
            rec.StartRoutine(c.make(&resumed));
        else
            Recorder::On("Update A", [&] {
                // The action runs in each update of A, so the frame check is what keeps it to a
                // single start.
                if (w.frameCount() == c.startFrame) rec.StartRoutine(c.make(&resumed));
            });
        // Stops at the first result. The cases that expect -1 run through all 12 frames, 0.375 s
        // of real time, well past the 0.1 s asked for.
        for (int i = 0; i < 12 && resumed < 0; ++i)
            w.Frame(1.0 / 32);
        EXPECT_EQ(resumed, c.resumed);
    }
}

// Frame times of 1/60 s sum to a hair under whole seconds now and then; a
// timer that ticks once a second must not lose a frame on such ticks.
Routine TickSeconds(int ticks, long* frame) {
    for (int i = 0; i < ticks; ++i)
        co_await WaitSeconds{1};
    *frame = World::Current().frameCount();
}

TEST_F(RoutineTest, SecondTicksAtSixtyFramesKeepToTheClock) {
    World w;
    auto& owner = w.CreateObject("A").AddComponent<Owner>();
    long done = -1;
    owner.StartRoutine(TickSeconds(180, &done));
    // 180 ticks of 60 frames should end in frame 10800. The 30 spare frames let a routine that
    // comes late report its actual frame rather than -1.
    for (int i = 0; i < 180 * 60 + 30 && done < 0; ++i)
        w.Frame(1.0 / 60);
    EXPECT_EQ(done, 180 * 60);
}

TEST_F(RoutineTest, RunsToItsFirstWaitWhenStarted) {
    auto& rec = *Recorded("A").GetComponent<Recorder>();
    Recorder::Take();
    RoutineId id = rec.StartRoutine(Steps("r", 2));
    EXPECT_THAT(Recorder::Take(), ElementsAre("r 0"));
    EXPECT_TRUE(world.routines().IsRunning(id));
    world.Frame(kStep);
    world.Frame(kStep);
    // "r 1" and "r 2" stand between Update and LateUpdate, one for each frame, and Start comes in
    // the first frame only.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start A", "FixedUpdate A", "Update A", "r 1", "LateUpdate A",
                                              "FixedUpdate A", "Update A", "r 2", "LateUpdate A"));
    EXPECT_FALSE(world.routines().IsRunning(id));
    EXPECT_EQ(world.routines().Count(), 0u);

    // The body runs to its end inside the call, so no routine is left to refer to and the returned
    // id tests false.
    EXPECT_FALSE(rec.StartRoutine(Steps("at once", 0))) << "ended without waiting";
    EXPECT_THAT(Recorder::Take(), ElementsAre("at once 0"));
}

TEST_F(RoutineTest, StopByHandleOrAllOfAComponentsRoutines) {
    auto& a = world.CreateObject("A").AddComponent<Recorder>();
    auto& b = world.CreateObject("B").AddComponent<Recorder>();
    RoutineId first = a.StartRoutine(Ticker("a1"));
    a.StartRoutine(Ticker("a2"));
    b.StartRoutine(Ticker("b"));
    Recorder::Take();

    // Takes the handle itself and clears it, which is why the second call below has nothing to
    // stop.
    a.StopRoutine(first);
    EXPECT_FALSE(first) << "the handle is cleared";
    a.StopRoutine(first); // stopping nothing is harmless
    world.Frame(kStep);
    // Both objects pass through one phase before the next begins. The routines follow the last
    // Update in the order they were started, so "a2" comes before "b".
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Start A", "Start B", "FixedUpdate A", "FixedUpdate B", "Update A", "Update B",
                            "a2", "b", "LateUpdate A", "LateUpdate B"));
    a.StopAllRoutines();
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("FixedUpdate A", "FixedUpdate B", "Update A", "Update B", "b",
                                              "LateUpdate A", "LateUpdate B"));
    // What remains is the ticker of B, untouched by stopping those of A.
    EXPECT_EQ(world.routines().Count(), 1u);
}

// Stops its own routine, or all of its component's, from inside.
class SelfStopper : public Component {
public:
    Routine Run(bool all) {
        Recorder::Note("run");
        // StartRoutine runs the body up to this wait before it returns, and self is assigned from
        // its result. Without the wait, StopRoutine would get a handle that is not set yet.
        co_await NextFrame{};
        if (all)
            StopAllRoutines();
        else
            StopRoutine(self);
        // Stopping does not cut off code that is already running: the routine goes on to this wait
        // and is not resumed from it, so the note below must not appear.
        co_await NextFrame{};
        Recorder::Note("after the stop");
    }
    RoutineId self;
};

TEST_F(RoutineTest, RoutineCanStopItselfAndItsSiblings) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all" : "by handle");
        World w;
        Recorder::ResetClassState();
        auto& s = w.CreateObject("S").AddComponent<SelfStopper>();
        s.self = s.StartRoutine(s.Run(all));
        s.StartRoutine(Ticker("sibling"));
        for (int i = 0; i < 3; ++i)
            w.Frame(kStep);
        // The sibling was started second and so has its turn after the stopper. Stopping all in
        // the first frame therefore ends it before it notes a line; stopping by handle leaves it
        // to tick in all three frames.
        if (all)
            EXPECT_THAT(Recorder::Take(), ElementsAre("run"));
        else
            EXPECT_THAT(Recorder::Take(), ElementsAre("run", "sibling", "sibling", "sibling"));
        // In the "all" case self was not passed to a stop call and still holds the old id, which
        // must count as not running.
        EXPECT_FALSE(w.routines().IsRunning(s.self));
        EXPECT_EQ(w.routines().Count(), all ? 0u : 1u);
    }
}

TEST_F(RoutineTest, RoutineStoppedByAnEarlierOneInTheSamePassDoesNotRun) {
    auto& rec = world.CreateObject("A").AddComponent<Recorder>();
    // The killer has to be started first to run earlier in the pass, but the victim's id exists
    // only afterwards. The shared slot is filled in later, and the killer reads it after waiting a
    // frame.
    auto victim = std::make_shared<RoutineId>();
    // Its data comes in as parameters because a coroutine copies those into its own frame, whereas
    // captures stay in the lambda object.
    auto killer = [](Recorder* r, std::shared_ptr<RoutineId> v) -> Routine {
        co_await NextFrame{};
        r->StopRoutine(*v);
        Recorder::Note("stopped");
    };
    rec.StartRoutine(killer(&rec, victim));
    *victim = rec.StartRoutine(Ticker("victim"));
    Recorder::Take();
    world.Frame(kStep);
    world.Frame(kStep);
    // The victim was due in the same pass right after "stopped", yet no "victim" line follows in
    // either frame.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start A", "FixedUpdate A", "Update A", "stopped",
                                              "LateUpdate A", "FixedUpdate A", "Update A", "LateUpdate A"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, SwitchingTheOwnerOffEndsItsRoutinesForGood) {
    GameObject& go = Recorded("A");
    auto& rec = *go.GetComponent<Recorder>();
    rec.StartRoutine(Ticker("tick"));
    rec.Invoke([] { Recorder::Note("invoked"); }, 0.05f);
    world.Frame(kStep);
    Recorder::Take();

    // The object goes off during its own update, so the ticker's turn and LateUpdate, both due
    // later in this frame, are missing below.
    Recorder::On("Update A", [&] { go.SetActive(false); });
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("FixedUpdate A", "Update A", "OnDisable A"));
    // Replaces the action with an empty one; otherwise A would switch itself off again in its next
    // update.
    Recorder::On("Update A", [] {});
    go.SetActive(true);
    // Five frames add 0.1 s of game time, more than the 0.05 s of the Invoke, so a call or ticker
    // that was merely paused would show up.
    for (int i = 0; i < 5; ++i)
        world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ::testing::Not(::testing::Contains(::testing::AnyOf("tick", "invoked"))));
    EXPECT_EQ(world.routines().Count(), 0u);

    go.SetActive(false);
    EXPECT_FALSE(rec.StartRoutine(Steps("while off", 1))) << "an inactive object starts no routine";
    // Steps notes a line before its first wait, so the lack of "while off 0" shows that the body
    // did not run at all.
    EXPECT_THAT(Recorder::Take(), ElementsAre("OnDisable A"));
}

TEST_F(RoutineTest, RoutineMaySwitchItsOwnObjectOff) {
    GameObject& go = Recorded("A");
    auto switchOff = [](GameObject* self) -> Routine {
        co_await NextFrame{};
        // OnDisable runs inside this call, and the routine then continues to its next wait. That
        // gives "OnDisable A" followed by "switched off", with no LateUpdate in that frame.
        self->SetActive(false);
        Recorder::Note("switched off");
        co_await NextFrame{};
        Recorder::Note("never");
    };
    go.GetComponent<Recorder>()->StartRoutine(switchOff(&go));
    Recorder::Take();
    world.Frame(kStep);
    // Switching the object on again must not revive the routine, or "never" would be noted in the
    // next frame.
    go.SetActive(true);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Start A", "FixedUpdate A", "Update A", "OnDisable A", "switched off",
                            "OnEnable A", "FixedUpdate A", "Update A", "LateUpdate A"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
    auto& owner = world.CreateObject("A").AddComponent<Owner>();
    owner.StartRoutine(Ticker("tick"));
    // Unlike switching the object off, disabling just the component leaves its routines running.
    owner.SetEnabled(false);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("tick"));
}

TEST_F(RoutineTest, DestroyedOwnerRunsItsRoutinesUntilTheFrameEnds) {
    GameObject& go = Recorded("A");
    go.GetComponent<Recorder>()->StartRoutine(Ticker("tick"));
    // Destroy takes effect at the end of the frame, so the ticker and LateUpdate still have their
    // turn before OnDisable and OnDestroy.
    Recorder::On("Update A", [&] { world.Destroy(&go); });
    Recorder::Take();
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start A", "FixedUpdate A", "Update A", "tick", "LateUpdate A",
                                              "OnDisable A", "OnDestroy A"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

// Starts routines from its last hooks.
class LateStarter : public Component {
public:
    void OnDisable() override { StartRoutine(Ticker("from OnDisable")); }
    void OnDestroy() override { StartRoutine(Ticker("from OnDestroy")); }
};

// Ticker is silent when started, so a routine that outlived its owner would show as a tick in a
// later frame or in the count.
TEST_F(RoutineTest, RoutinesStartedByTheLastHooksEndWithTheirOwner) {
    using End = std::function<void(World&, LateStarter&)>;
    const std::pair<const char*, End> ends[] = {
        {"object destroyed", [](World& w, LateStarter& s) { w.Destroy(&s.gameObject()); }},
        {"component destroyed", [](World& w, LateStarter& s) { w.Destroy(&s); }},
        {"scene unloaded", [](World& w, LateStarter&) { w.LoadScene("next"); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Recorder::ResetClassState();
        World w;
        // Accepts any scene name and creates nothing, so that "next" loads as an empty scene.
        w.SetSceneBuilder([](World&, Scene&, std::string&) { return true; });
        end(w, w.CreateObject("S").AddComponent<LateStarter>());
        // The first frame carries out the destruction or the load; the other two give a surviving
        // routine time to tick.
        for (int i = 0; i < 3; ++i)
            w.Frame(kStep);
        EXPECT_THAT(Recorder::Take(), IsEmpty());
        EXPECT_EQ(w.routines().Count(), 0u);
    }
}

TEST_F(RoutineTest, RoutinesStartedInsideARoutineRunAtOnce) {
    auto& owner = world.CreateObject("A").AddComponent<Owner>();
    // Enough to make the scheduler grow its storage while a routine runs.
    auto spawner = [](Component* r) -> Routine {
        Recorder::Note("spawner");
        for (int i = 0; i < 40; ++i)
            r->StartRoutine(Steps("child" + std::to_string(i), 1));
        co_await NextFrame{};
        r->StartRoutine(Steps("late", 1));
        Recorder::Note("spawner again");
    };
    owner.StartRoutine(spawner(&owner));
    std::vector<std::string> expected{"spawner"};
    for (int i = 0; i < 40; ++i)
        expected.push_back("child" + std::to_string(i) + " 0");
    EXPECT_EQ(Recorder::Take(), expected);

    world.Frame(kStep);
    // "late" is started from inside the spawner and runs to its first wait before StartRoutine
    // returns, so "late 0" comes before "spawner again". Its wait began in this frame, so "late 1"
    // has to hold until the next one, although the children's turns are still to come in this
    // pass.
    expected = {"late 0", "spawner again"};
    for (int i = 0; i < 40; ++i)
        expected.push_back("child" + std::to_string(i) + " 1");
    EXPECT_EQ(Recorder::Take(), expected);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("late 1"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

// Nests depth + 1 routines, of which the innermost waits two frames. Afterwards each level awaits
// a routine that ends without suspending, and must go on in the same frame.
Routine Parent(int depth) {
    Recorder::Note("enter " + std::to_string(depth));
    if (depth > 0) {
        co_await Parent(depth - 1);
    } else {
        co_await NextFrame{};
        co_await NextFrame{};
    }
    co_await Steps("instant", 0);
    Recorder::Note("leave " + std::to_string(depth));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    auto& rec = world.CreateObject("A").AddComponent<Owner>();
    RoutineId id = rec.StartRoutine(Parent(2));
    EXPECT_THAT(Recorder::Take(), ElementsAre("enter 2", "enter 1", "enter 0"));
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), IsEmpty());
    EXPECT_TRUE(world.routines().IsRunning(id));
    // The second wait of the innermost routine ends here, and the three levels unwind from the
    // inside out within this one frame.
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("instant 0", "leave 0", "instant 0", "leave 1", "instant 0", "leave 2"));
    EXPECT_FALSE(world.routines().IsRunning(id));

    // Stopped while deep inside: the whole chain goes.
    id = rec.StartRoutine(Parent(2));
    world.Frame(kStep);
    rec.StopRoutine(id);
    // This is the frame in which the chain would have finished, so the missing "instant 0" and
    // "leave" lines show that the inner routines went with the outer one.
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("enter 2", "enter 1", "enter 0"));
    EXPECT_EQ(world.routines().Count(), 0u);
}

// Fails one frame after its start, or with inChild two frames after it, because the child waits a
// frame of its own. The child's exception must end the parent too, so "parent went on" must not be
// noted.
Routine Throws(bool inChild) {
    co_await NextFrame{};
    if (inChild) {
        co_await Throws(false);
        Recorder::Note("parent went on");
    } else {
        throw std::runtime_error("boom");
    }
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEndedWithoutHarmingOthers) {
    Log::ResetClassState();
    Log::SetEcho(false);
    auto& rec = world.CreateObject("A").AddComponent<Owner>();
    RoutineId direct = rec.StartRoutine(Throws(false));
    RoutineId nested = rec.StartRoutine(Throws(true));
    rec.StartRoutine(Ticker("tick"));
    for (int i = 0; i < 3; ++i)
        world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("tick", "tick", "tick"));
    EXPECT_FALSE(world.routines().IsRunning(direct));
    EXPECT_FALSE(world.routines().IsRunning(nested));
    std::vector<std::string> errors;
    for (const LogLine& l : Log::TakeRecent())
        if (l.level == LogLevel::Error) errors.push_back(l.text);
    // One error for each routine started: the nested failure is logged once, not once for each
    // level it passes through.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("boom"), HasSubstr("boom")));
    Log::ResetClassState();
}

TEST_F(RoutineTest, InvokeCallsAfterGameSeconds) {
    auto& rec = world.CreateObject("A").AddComponent<Owner>();
    rec.Invoke([this] { Recorder::Note("called at " + std::to_string(world.frameCount())); }, 0.05f);
    // The first frame runs with the clock stopped and adds no game time. Frames 2, 3 and 4 bring
    // it to 0.02, 0.04 and 0.06 s, so the 0.05 s are over in frame 4. The two frames after that
    // would show a repeated call.
    world.SetTimeScale(0);
    world.Frame(kStep);
    world.SetTimeScale(1);
    for (int i = 0; i < 5; ++i)
        world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("called at 4"));
}

} // namespace
} // namespace furrow::testing
