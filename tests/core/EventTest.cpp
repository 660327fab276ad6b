/*
 * Pins down how Event keeps and calls its listeners: the order of calls, which entry a removal
 * takes, changes made while it runs, and listeners whose objects are destroyed. Member functions,
 * free functions and callbacks tied to an owner share one list. Listeners write a line to the
 * Recorder, and Recorder::Take hands back the lines so far and empties the log, so each check sees
 * only what came after the one before.
 */
#include "engine/core/Event.h"
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hit and Miss have the same signature, so a removal can tell them apart only by the function it
// is given. The object's name in the note tells two listeners of the same type apart.
class Listener : public Component {
public:
    void Hit(int n) { Recorder::Note("Hit " + name() + " " + std::to_string(n)); }
    void Miss(int n) { Recorder::Note("Miss " + name() + " " + std::to_string(n)); }
};

// A listener that is not a scene object.
struct Plain {
    void Hit(int n) { Recorder::Note("Plain " + std::to_string(n)); }
};

void Free(int n) { Recorder::Note("Free " + std::to_string(n)); }

class EventTest : public WorldTest {
protected:
    Listener& Make(const std::string& name) { return world.CreateObject(name).AddComponent<Listener>(); }
};

TEST_F(EventTest, ListenersAreCalledInSubscriptionOrder) {
    Event<int> e;
    e.Invoke(0); // nobody listens yet
    Listener& a = Make("A");
    Plain plain;
    e.Add(&a, &Listener::Hit);
    e.Add(&Free);
    e.Add(&plain, &Plain::Hit);
    // The first argument is the callback's owner. It ties the lambda to that object, so RemoveAll
    // on the owner or the owner's destruction also silences it.
    e.AddCallback(&a,
                  std::function<void(int)>([](int n) { Recorder::Note("callback " + std::to_string(n)); }));
    e.Add(&a, &Listener::Miss);
    e(7);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Hit A 7", "Free 7", "Plain 7", "callback 7", "Miss A 7"));
    EXPECT_EQ(e.Count(), 5u);
}

TEST_F(EventTest, RemovingByTargetAndFunctionTakesTheLastMatchingOne) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Event<int> e;
    e.Add(&a, &Listener::Hit);  // 1
    e.Add(&b, &Listener::Hit);  // 2
    e.Add(&a, &Listener::Miss); // 3
    e.Add(&a, &Listener::Hit);  // 4
    e.Add(&Free);               // 5
    e.Add(&Free);               // 6

    // Each step works on the list left by the steps before it, so their order matters.
    struct Step {
        std::function<void()> remove;
        std::vector<std::string> heard;
    };
    // In the first step entries 1 and 4 both match and entry 4 goes, so Hit A is still heard
    // first. Had entry 1 gone, Hit A would follow Miss A. Removing a pair that is not in the list,
    // as in steps 4 and 5, changes nothing.
    const Step steps[] = {
        {[&] { e.Remove(&a, &Listener::Hit); }, {"Hit A 1", "Hit B 1", "Miss A 1", "Free 1", "Free 1"}},
        {[&] { e.Remove(&Free); }, {"Hit A 2", "Hit B 2", "Miss A 2", "Free 2"}},
        {[&] { e.Remove(&a, &Listener::Hit); }, {"Hit B 3", "Miss A 3", "Free 3"}},
        {[&] { e.Remove(&a, &Listener::Hit); }, {"Hit B 4", "Miss A 4", "Free 4"}}, // none left: no change
        {[&] { e.Remove(&b, &Listener::Miss); }, {"Hit B 5", "Miss A 5", "Free 5"}},
        {[&] { e.RemoveAll(&a); }, {"Hit B 6", "Free 6"}},
        {[&] { e.Clear(); }, {}},
    };
    int round = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "round " << round + 1);
        s.remove();
        // Counting up before the call makes the number passed equal the one in the step's expected
        // lines: the first step hears 1.
        e.Invoke(++round);
        EXPECT_EQ(Recorder::Take(), s.heard);
    }
    EXPECT_TRUE(e.Empty());
}

TEST_F(EventTest, ChangesDuringAnInvocationTakeEffectNextTime) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    Event<int> e;
    int calls = 0;
    e.AddCallback(&a, std::function<void(int)>([&](int) {
        // Keeps the nested Invoke from calling itself without end: the outer call is number 1, the
        // nested one number 2, and the later Invoke(2) number 3.
        if (++calls > 1) return;
        e.Remove(&b, &Listener::Hit);
        e.Add(&c, &Listener::Hit);
        e.Invoke(99); // a nested invocation sees the list as it is now
    }));
    e.Add(&b, &Listener::Hit);
    e.Invoke(1);
    // The nested run starts after the changes, so C hears 99 and B does not. The outer run keeps
    // to the list it began with, so B still hears 1 and C does not.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Hit C 99", "Hit B 1"));
    e.Invoke(2);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Hit C 2"));
}

TEST_F(EventTest, ListenerMayClearItsEventWhileItRuns) {
    Listener& a = Make("A");
    Event<int> e;
    // Clear drops the very callback that is running, so the event has to keep that function alive
    // until it returns.
    e.AddCallback(&a, std::function<void(int)>([&](int) { e.Clear(); }));
    e.Add(&a, &Listener::Hit);
    e.Invoke(1);
    e.Invoke(2);
    // The first run finishes with the list it started on, so A hears 1; the second finds the list
    // empty.
    EXPECT_THAT(Recorder::Take(), ElementsAre("Hit A 1"));
}

TEST_F(EventTest, ListenersOfDestroyedObjectsAreSkipped) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Event<int> e;
    e.Add(&a, &Listener::Hit);
    e.AddCallback(&a,
                  std::function<void(int)>([](int n) { Recorder::Note("callback " + std::to_string(n)); }));
    e.Add(&b, &Listener::Hit);
    world.Destroy(&a.gameObject());
    // Destroy only marks the object until the frame ends, so both of A's entries are still called
    // here. After the Frame below they are skipped without having been removed by hand.
    e.Invoke(1);
    world.Frame(0.02);
    e.Invoke(2);
    EXPECT_THAT(Recorder::Take(), ElementsAre("Hit A 1", "callback 1", "Hit B 1", "Hit B 2"));
}

TEST_F(EventTest, CarriesSeveralArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> got;
    Listener& a = Make("A");
    e.AddCallback(&a, std::function<void(int, const std::string&)>(
                          [&](int n, const std::string& s) { got.push_back(s + std::to_string(n)); }));
    e.Invoke(3, "x");
    EXPECT_THAT(got, ElementsAre("x3"));
    e.RemoveAll(&a);
    e.Invoke(4, "y");
    EXPECT_THAT(got, ElementsAre("x3"));
    EXPECT_THAT(Recorder::Take(), IsEmpty());
}

} // namespace
} // namespace furrow::testing
