/*
 * Checks a scene-wide counter that asks for a rating when it is set to 1 or to a positive multiple
 * of three or five, unless a stored flag says the prompt was dealt with. The fixture's tests put
 * the counter in their own World and read the number of requests from that World's RatingPrompt.
 * The flag lives in static preferences rather than in the World, so application state is refreshed
 * before and after each of them.
 */
#include "game/missions/EventCounter.h"

#include "engine/core/World.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/RatingPrompt.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class EventCounterTest : public ::testing::Test {
protected:
    void SetUp() override { FreshApplication(); }
    void TearDown() override { FreshApplication(); }
    EventCounter& Counter() { return world_.CreateObject("EventCounter").AddComponent<EventCounter>(); }
    int Requests() { return world_.Get<RatingPrompt>().requestCount(); }

    World world_;
};

TEST_F(EventCounterTest, CreationZeroesTheCountAndAsksNothing) {
    EventCounter& counter = Counter();
    EXPECT_EQ(EventCounter::instance(), &counter);
    EXPECT_EQ(counter.Counter(), 0);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(EventCounterTest, AsksOnTheFirstAndEveryThirdAndFifthCount) {
    EventCounter& counter = Counter();
    struct Case {
        int value;
        bool asks;
    } cases[] = {{1, true},  {3, true},   {5, true},   {6, true},   {9, true},   {10, true},
                 {12, true}, {15, true},  {0, false},  {2, false},  {4, false},  {7, false},
                 {8, false}, {11, false}, {13, false}, {14, false}, {-3, false}, {-5, false}};
    for (const Case& c : cases) {
        // Requests add up across the cases, so each case measures only its own growth. The value
        // 15, divisible by both 3 and 5, must add one request, not two.
        int before = Requests();
        counter.SetCounter(c.value);
        EXPECT_EQ(counter.Counter(), c.value);
        EXPECT_EQ(Requests() - before, c.asks ? 1 : 0) << c.value;
    }
}

TEST_F(EventCounterTest, CountingAddsOneToTheLiveCounter) {
    EventCounter& counter = Counter();
    for (int i = 0; i < 5; ++i)
        EventCounter::Count();
    EXPECT_EQ(counter.Counter(), 5);
    EXPECT_EQ(Requests(), 3); // 1, 3, 5
}

TEST_F(EventCounterTest, ADealtWithPromptIsNeverAskedFor) {
    for (int flag : {1, -1, 7}) {
        PlayerPrefs::SetInt("rateUse", flag);
        EventCounter& counter = Counter();
        // With the flag unset each of these values would ask, so a total of 0 shows that 1, -1 and
        // 7 all silence the prompt.
        for (int v : {1, 3, 5, 15})
            counter.SetCounter(v);
    }
    EXPECT_EQ(Requests(), 0);
}

TEST(EventCounterWithoutScene, CountingWithoutACounterDoesNothing) {
    World world;
    EventCounter::Count();
    EXPECT_EQ(EventCounter::instance(), nullptr);
}

} // namespace
} // namespace furrow::testing
