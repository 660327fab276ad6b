#include "tests/traffic/TrafficFixture.h"

namespace furrow::testing {
namespace {

using JunctionGuardTest = TrafficFixture;

// Two junctions 20 m apart on one lane without a choice between them: a car
// crossing the first claims the second with it, so it never stops in one
// waiting for the other; a claim is let go once the car is clear.
TEST_F(JunctionGuardTest, OneCarAtATimeAndTheLaneAheadClaimedTogether) {
    GameObject& first = world_->CreateObject("First");
    GameObject& second = world_->CreateObject("Second");
    second.transform().SetPosition({0, 0, 20});
    GameObject& in = Node("In", {0, 0, 0}, &first);
    GameObject& between = Node("Between", {0, 0, 10});
    GameObject& next = Node("Next", {0, 0, 20}, &second);
    GameObject& out = Node("Out", {0, 0, 60});
    Link(in, {&between});
    Link(between, {&next});
    Link(next, {&out});
    Link(out, {&in});
    CarAI& a = Car("A", {0, 0, -5});
    CarAI& b = Car("B", {-5, 0, 0}, 90);
    CarAI& c = Car("C", {5, 0, 20}, 270);
    JunctionGuard ga, gb, gc;

    ASSERT_TRUE(ga.MayDriveTo(a, &in));
    EXPECT_TRUE(ga.Holds(&first));
    EXPECT_TRUE(ga.Holds(&second));
    EXPECT_FALSE(gb.MayDriveTo(b, &in));
    EXPECT_EQ(gb.waitingFor(), &first);
    EXPECT_FALSE(gc.MayDriveTo(c, &next));
    EXPECT_EQ(gc.waitingFor(), &second);

    // Past the first junction and clear of it: let go; the second is still ahead.
    ga.Reached(&in);
    a.transform().SetPosition({0, 0, 9});
    EXPECT_TRUE(ga.MayDriveTo(a, &between));
    EXPECT_FALSE(ga.Holds(&first));
    EXPECT_TRUE(ga.Holds(&second));
    // B would cross the first into the second, which is still taken.
    EXPECT_FALSE(gb.MayDriveTo(b, &in));
    EXPECT_EQ(gb.waitingFor(), &second);
    EXPECT_EQ(gb.HolderOf(&first), nullptr);
    EXPECT_FALSE(gc.MayDriveTo(c, &next));

    // A car switched off (sent back to the pool) lets everything go.
    a.gameObject().SetActive(false);
    ga.LetAllGo(a);
    a.gameObject().SetActive(true);
    EXPECT_EQ(ga.HolderOf(&second), nullptr);
    EXPECT_TRUE(gc.MayDriveTo(c, &next));
    EXPECT_EQ(gc.HolderOf(&second), &c);
    EXPECT_FALSE(gb.MayDriveTo(b, &in));
}

TEST_F(JunctionGuardTest, ACarSwitchedOffByThePoolLetsItsJunctionsGo) {
    GameObject& junction = world_->CreateObject("Junction");
    GameObject& in = Node("In", {0, 0, 0}, &junction);
    GameObject& out = Node("Out", {0, 0, 40});
    Link(in, {&out});
    Link(out, {&in});
    StartBots();
    CarAI& a = Car("A", {0, 0, -5});
    a.Init();
    a.curNode = &in;
    Frames(1);
    ASSERT_EQ(a.guard().HolderOf(&junction), &a);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.guard().HolderOf(&junction), nullptr);
}

} // namespace
} // namespace furrow::testing
