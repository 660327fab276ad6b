/*
 * Fixes the order in which components get their hooks, from creation to destruction. Recorded
 * makes an object with a Recorder that notes each hook, Recorder::On runs code inside a chosen
 * hook, and Recorder::Take returns the notes and clears them. Most tests cause a change at a
 * certain point and compare the full list, so an extra, missing or misplaced hook fails them.
 * Awake and OnEnable run at once, Start waits for a frame, and destruction waits for the frame's
 * end.
 */
#include "engine/core/Time.h"
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = WorldTest;

TEST_F(LifecycleTest, CreationAwakesAndEnablesAtOnceThenStartsBeforeTheFirstUpdates) {
    Recorded("A");
    EXPECT_THAT(Recorder::Take(), ElementsAre("Awake A", "OnEnable A"));
    world.Frame(kStep);
    // Start comes before the fixed steps too, not just before Update, and is not repeated in the
    // next frame.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start A", "FixedUpdate A", "Update A", "LateUpdate A"));
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("FixedUpdate A", "Update A", "LateUpdate A"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstSwitchedOn) {
    GameObject& parent = Recorded("P", false);
    // The child's own flag is on, but under an inactive parent it does not wake either.
    Recorded("C", true, &parent.transform());
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), IsEmpty());

    parent.SetActive(true);
    // The parent completes both hooks before the child gets its first.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Awake P", "OnEnable P", "Awake C", "OnEnable C"));
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake runs once in a lifetime: switching off and on again repeats only OnDisable and
    // OnEnable, parent first. Start has still not run, as no frame has passed since waking.
    EXPECT_THAT(Recorder::Take(), ElementsAre("OnDisable P", "OnDisable C", "OnEnable P", "OnEnable C"));
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start P", "Start C", "FixedUpdate P", "FixedUpdate C",
                                              "Update P", "Update C", "LateUpdate P", "LateUpdate C"));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateWaitsForTheNextFrameToStart) {
    Recorded("A");
    Recorder::On("Update A", [this] {
        // The count is 1 only during the first frame, so A makes a single B and not one in each
        // update.
        if (world.frameCount() == 1) Recorded("B");
    });
    Recorder::Take();
    world.Frame(kStep);
    // B wakes in the middle of A's Update but gets no Update and no LateUpdate in this frame,
    // because it has not started yet.
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Start A", "FixedUpdate A", "Update A", "Awake B", "OnEnable B", "LateUpdate A"));
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Start B", "FixedUpdate A", "FixedUpdate B", "Update A",
                                              "Update B", "LateUpdate A", "LateUpdate B"));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFixedStepStartsBeforeTheNextOne) {
    Recorded("A");
    bool made = false;
    Recorder::On("FixedUpdate A", [&] {
        // The exchange returns the old value, so B is made in the first fixed step only, although
        // the hook runs twice.
        if (!std::exchange(made, true)) Recorded("B");
    });
    Recorder::Take();
    // Long enough for two fixed steps. B is made in the first and started before the second, so it
    // takes part in that step and in the rest of the frame, unlike an object made during Update.
    world.Frame(2 * kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Start A", "FixedUpdate A", "Awake B", "OnEnable B", "Start B", "FixedUpdate A",
                            "FixedUpdate B", "Update A", "Update B", "LateUpdate A", "LateUpdate B"));
}

TEST_F(LifecycleTest, ObjectSwitchedOffMidFrameGetsNoFurtherHooksThatFrame) {
    // Created before and after A, so when A updates one of them has had its Update already and the
    // other has not.
    GameObject& before = Recorded("B");
    Recorded("A");
    GameObject& after = Recorded("C");
    world.Frame(kStep);
    Recorder::Take();
    Recorder::On("Update A", [&] {
        before.SetActive(false);
        after.SetActive(false);
    });
    world.Frame(kStep);
    // B keeps the Update it already had and C loses its own. Both get OnDisable at once and miss
    // LateUpdate.
    EXPECT_THAT(Recorder::Take(), ElementsAre("FixedUpdate B", "FixedUpdate A", "FixedUpdate C", "Update B",
                                              "Update A", "OnDisable B", "OnDisable C", "LateUpdate A"));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    GameObject& go = Recorded("A");
    auto* rec = go.GetComponent<Recorder>();
    // Awake and OnEnable have already run at creation, so disabling before the first frame holds
    // back Start and the frame hooks.
    rec->SetEnabled(false);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Awake A", "OnEnable A", "OnDisable A"));
    EXPECT_FALSE(rec->started());

    rec->SetEnabled(true);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("OnEnable A", "Start A", "FixedUpdate A", "Update A", "LateUpdate A"));
    // The component has started by now, so going off and on again brings a second OnEnable but no
    // second Start.
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("OnDisable A", "OnEnable A", "FixedUpdate A", "Update A", "LateUpdate A"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Recorded("A");
    GameObject& b = Recorded("B");
    Recorded("C", true, &b.transform());
    // These references become empty when their targets are gone, so they can be tested after the
    // frame, when a plain pointer could not.
    Ref<GameObject> ref(&b);
    Ref<Recorder> child(b.transform().GetChild(0)->gameObject().GetComponent<Recorder>());
    world.Frame(kStep);
    Recorder::Take();

    Recorder::On("Update A", [&] {
        // Asked for before B and C have had their Update, and still both get all remaining hooks
        // of this frame.
        world.Destroy(&b);
        // Still there, and still found, until the frame ends.
        EXPECT_EQ(world.Find("B"), &b);
        EXPECT_EQ(world.Find("B/C"), &child->gameObject());
        EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 3u);
        EXPECT_EQ(b.GetComponent<Recorder>()->name(), "B");
    });
    world.Frame(kStep);
    // Within one destroyed tree all OnDisable hooks come first, then all OnDestroy hooks, each
    // time parent before child.
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("FixedUpdate A", "FixedUpdate B", "FixedUpdate C", "Update A", "Update B",
                            "Update C", "LateUpdate A", "LateUpdate B", "LateUpdate C", "OnDisable B",
                            "OnDisable C", "OnDestroy B", "OnDestroy C"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject& go = Recorded("A");
    Ref<Recorder> rec(go.GetComponent<Recorder>());
    world.Frame(kStep);
    Recorder::Take();

    world.Destroy(rec.get());
    EXPECT_EQ(go.GetComponent<Recorder>(), rec.get()) << "gone only at the end of the frame";
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), ElementsAre("OnDisable A", "OnDestroy A"));
    EXPECT_FALSE(rec);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // Destroying a component leaves the object itself in the world, still found by name.
    EXPECT_EQ(world.Find("A"), &go);
    world.Frame(kStep);
    EXPECT_THAT(Recorder::Take(), IsEmpty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameSeconds) {
    GameObject& go = Recorded("A");
    Ref<GameObject> ref(&go);
    world.Frame(kStep);
    // The delay is 0.1 of game time, which is five steps of 0.02.
    world.Destroy(&go, 0.1f);
    world.SetTimeScale(0);
    // Ten frames pass in real time, twice the delay, but with the clock stopped none of it counts.
    for (int i = 0; i < 10; ++i)
        world.Frame(kStep);
    EXPECT_TRUE(ref) << "game time stood still";
    world.SetTimeScale(1);
    // Four steps bring 0.08, still short of the delay.
    for (int i = 0; i < 4; ++i)
        world.Frame(kStep);
    EXPECT_TRUE(ref);
    Recorder::Take();
    // Two steps at once reach 0.12, clearly past the limit and not right on it, where rounding
    // could decide. The object gets its hooks for this frame before it goes.
    world.Frame(2 * kStep);
    EXPECT_FALSE(ref);
    EXPECT_THAT(Recorder::Take(), ElementsAre("FixedUpdate A", "FixedUpdate A", "Update A", "LateUpdate A",
                                              "OnDisable A", "OnDestroy A"));
}

TEST_F(LifecycleTest, ObjectThatNeverWokeIsDestroyedSilently) {
    GameObject& go = Recorded("A", false);
    Ref<GameObject> ref(&go);
    // It never had Awake or OnEnable, so it gets no OnDisable or OnDestroy to match them.
    world.Destroy(&go);
    world.Frame(kStep);
    EXPECT_FALSE(ref);
    EXPECT_THAT(Recorder::Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyHooksThatDestroyMoreAreFollowedThroughInTheSameFrame) {
    GameObject& a = Recorded("A");
    GameObject& b = Recorded("B");
    Ref<GameObject> refB(&b);
    // B is marked while the frame is already clearing away A. The world must keep going until
    // nothing is left to destroy, or B would live on into the next frame.
    Recorder::On("OnDestroy A", [&] { world.Destroy(&b); });
    world.Destroy(&a);
    world.Frame(kStep);
    EXPECT_FALSE(refB);
    // Two separate requests are handled one after the other: A gets both its last hooks before B
    // gets its first.
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("Awake A", "OnEnable A", "Awake B", "OnEnable B", "Start A", "Start B",
                            "FixedUpdate A", "FixedUpdate B", "Update A", "Update B", "LateUpdate A",
                            "LateUpdate B", "OnDisable A", "OnDestroy A", "OnDisable B", "OnDestroy B"));
}

TEST_F(LifecycleTest, WorldTeardownDisablesAndDestroysWhatIsLeft) {
    // A second world beside the fixture's, so that its end can be watched while the Recorder and
    // the first world live on.
    auto w = std::make_unique<World>();
    w->CreateObject("A").AddComponent<Recorder>();
    GameObject& kept = w->CreateObject("K");
    kept.AddComponent<Recorder>();
    // Takes K out of the active scene, so the teardown must clear kept objects as well; they come
    // after those of the scene.
    w->DontDestroyOnLoad(kept);
    w->Frame(kStep);
    Recorder::Take();
    w.reset();
    EXPECT_THAT(Recorder::Take(), ElementsAre("OnDisable A", "OnDestroy A", "OnDisable K", "OnDestroy K"));
    // Once the second world is gone the fixture's is the current one again, not null and not the
    // destroyed one.
    EXPECT_EQ(World::CurrentOrNull(), &world);
}

} // namespace
} // namespace furrow::testing
