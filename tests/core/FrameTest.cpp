/*
 * Checks what one call of World::Frame does: the order of its phases, how many fixed steps it runs
 * and what the clocks report inside the hooks. Phases records the world's own phases, Clock stores
 * the deltas seen by a component, and NoteEach is a routine that writes a line each time it
 * resumes. A fixed step is 0.02 of game time, and time left over from one frame carries into the
 * next.
 */
#include "engine/core/Time.h"
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A system enters the world when it is asked for, so a test must call Get before the first frame
// it wants to observe.
class Phases : public WorldSystem {
public:
    explicit Phases(World&) {}
    void FixedStep(float) override {
        ++steps;
        Recorder::Note("FixedStep");
    }
    void LateFrame() override { Recorder::Note("LateFrame"); }
    void EndFrame() override { Recorder::Note("EndFrame"); }
    int steps = 0;
};

// What the clocks say inside the hooks.
class Clock : public Component {
public:
    // The same Time::deltaTime() gives the fixed step here and the scaled frame time in Update.
    void FixedUpdate() override {
        fixed.push_back(Time::deltaTime());
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
    void Update() override {
        frame.push_back(Time::deltaTime());
        unscaled.push_back(Time::unscaledDeltaTime());
        EXPECT_FALSE(Time::inFixedTimeStep());
    }
    std::vector<float> fixed, frame, unscaled;
};

// The line is taken by value because the routine outlives the call that starts it; a reference to
// the caller's temporary string would dangle at the first resume. It waits before it notes, so
// starting it writes nothing.
Routine NoteEach(std::string line, bool fixedStep) {
    for (;;) {
        if (fixedStep)
            co_await WaitFixedStep{};
        else
            co_await NextFrame{};
        Recorder::Note(line);
    }
}

using FrameTest = WorldTest;

TEST_F(FrameTest, PhasesRunInOrder) {
    world.Get<Phases>();
    GameObject& a = Recorded("A");
    GameObject& b = Recorded("B");
    auto* rec = a.GetComponent<Recorder>();
    rec->StartRoutine(NoteEach("frame routine", false));
    rec->StartRoutine(NoteEach("fixed routine", true));
    Recorder::On("Update A", [&] {
        // The count is 2 during the second frame, the one that is checked. B still gets its Update
        // and LateUpdate and goes only between LateFrame and EndFrame.
        if (world.frameCount() == 2) world.Destroy(&b);
    });
    // Gets the Start hooks out of the way, so that the checked frame holds only the phases that
    // repeat.
    world.Frame(kStep);
    Recorder::Take();

    world.Frame(2 * kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("FixedUpdate A", "FixedUpdate B", "FixedStep", "fixed routine", "FixedUpdate A",
                            "FixedUpdate B", "FixedStep", "fixed routine", "Update A", "Update B",
                            "frame routine", "LateUpdate A", "LateUpdate B", "LateFrame", "OnDisable B",
                            "OnDestroy B", "EndFrame"));
}

TEST_F(FrameTest, FixedStepsCatchUpWithGameTime) {
    Phases& phases = world.Get<Phases>();
    struct Case {
        double real;
        float scale;
        int steps;
        double time; // game time after the frame
    };
    // The steps follow the total game time divided by 0.02. At 0.07 three steps are due and one
    // has run, so the third frame runs two. The long frame ends at about 0.433, where 21 are due
    // and 5 have run, so it runs 16. The last adds 0.04 at double speed, again two.
    const Case cases[] = {
        {0.01, 1, 0, 0.01},
        {0.01, 1, 1, 0.02},
        {0.05, 1, 2, 0.07},
        {0.03, 1, 2, 0.10},
        {1.0, 1, 16, 0.10 + 1.0 / 3}, // a long frame counts as a third of a
                                      // second
        {0.1, 0, 0, 0.10 + 1.0 / 3},  // stopped clock
        {0.02, 2, 2, 0.14 + 1.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << world.frameCount() + 1);
        world.SetTimeScale(c.scale);
        phases.steps = 0;
        world.Frame(c.real);
        EXPECT_EQ(phases.steps, c.steps);
        EXPECT_NEAR(world.time(), c.time, 1e-6);
    }
    // Real time is neither scaled nor cut: 0.01 + 0.01 + 0.05 + 0.03 + 1.0 + 0.1 + 0.02 is 1.22.
    EXPECT_NEAR(world.unscaledTime(), 1.22, 1e-9);
}

TEST_F(FrameTest, HooksSeeTheFrameOrTheFixedDelta) {
    auto& clock = world.CreateObject("C").AddComponent<Clock>();
    world.Frame(0.05);
    // At half speed 0.08 real seconds give 0.04 of game time. The total goes from 0.05 to 0.09, so
    // each frame runs two fixed steps, the second using what the first left over.
    world.SetTimeScale(0.5f);
    world.Frame(0.08);
    EXPECT_THAT(clock.fixed, ElementsAre(0.02f, 0.02f, 0.02f, 0.02f));
    EXPECT_THAT(clock.frame, ElementsAre(0.05f, 0.04f));
    EXPECT_THAT(clock.unscaled, ElementsAre(0.05f, 0.08f));
}

TEST_F(FrameTest, StoppedClockStillUpdatesWithZeroDelta) {
    auto& clock = world.CreateObject("C").AddComponent<Clock>();
    world.Frame(kStep);
    // Drops the one fixed step of the running frame, so the list must stay empty from here. The
    // other two lists keep their first entry, 0.02.
    clock.fixed.clear();
    world.SetTimeScale(0);
    const double before = world.time();
    for (int i = 0; i < 5; ++i)
        world.Frame(0.1);
    EXPECT_THAT(clock.fixed, IsEmpty());
    EXPECT_THAT(clock.frame, ElementsAre(0.02f, 0, 0, 0, 0, 0));
    EXPECT_THAT(clock.unscaled, ElementsAre(0.02f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f));
    EXPECT_EQ(world.time(), before);
    EXPECT_EQ(world.frameCount(), 6);

    world.SetTimeScale(-3);
    EXPECT_EQ(world.timeScale(), 0) << "no running backwards";
}

} // namespace
} // namespace furrow::testing
