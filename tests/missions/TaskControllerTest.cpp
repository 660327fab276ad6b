/*
 * Checks the per-kind item counters of a mission controller and the event it raises when one of
 * them is assigned. The fixture puts a controller and a recording listener on one object and
 * subscribes the listener, so every test can compare what was announced, in which order, with what
 * the counters hold. Counters can be reached by kind, by named member or through the static
 * CountItem, and the tests pin down that these routes lead to the same stored values. The last
 * tests cover a newly loaded scene and the record held before any mission is set.
 */
#include "game/missions/TaskController.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace furrow::testing {
namespace {

// Records every ItemIncremented with the counter value the listener saw.
class Listener : public Component {
public:
    // Entries are kept in order of announcement. Tests that change counters as preparation clear
    // the list before the part they check.
    std::vector<std::pair<ItemType, int>> seen;
    TaskController* controller = nullptr;
    void OnItem(ItemType item) { seen.emplace_back(item, controller->ItemCount(item)); }
};

class TaskControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& go = world_.CreateObject("TaskController");
        controller_ = &go.AddComponent<TaskController>();
        listener_ = &go.AddComponent<Listener>();
        // OnItem reads the count through this pointer, so it has to be set before the first
        // counter changes.
        listener_->controller = controller_;
        controller_->ItemIncremented.Add(listener_, &Listener::OnItem);
    }

    // Valid kinds run from 1 to 16 without gaps, which lets the tests loop over integers and cast
    // them.
    static constexpr int kKinds = 16;
    World world_;
    TaskController* controller_ = nullptr;
    Listener* listener_ = nullptr;
};

TEST_F(TaskControllerTest, EveryKindCountsOnItsOwnCounterAndAnnouncesItself) {
    for (int k = 1; k <= kKinds; ++k) {
        auto kind = static_cast<ItemType>(k);
        ItemCounter* counter = controller_->Counter(kind);
        ASSERT_NE(counter, nullptr) << k;
        EXPECT_EQ(counter->kind(), kind);
        // Each kind gets a different amount, kind 3 for example gets 3, so an increment that
        // landed on another kind's counter would show up in the closing loop.
        controller_->IncrementItem(kind, k);
        ASSERT_EQ(listener_->seen.size(), static_cast<std::size_t>(k));
        // The listener reads the value already stored.
        EXPECT_EQ(listener_->seen.back(), std::make_pair(kind, k));
    }
    // Each increment touched exactly its own counter.
    for (int k = 1; k <= kKinds; ++k)
        EXPECT_EQ(controller_->ItemCount(static_cast<ItemType>(k)), k);
}

TEST_F(TaskControllerTest, NamedCountersMatchTheirKinds) {
    const std::vector<std::pair<ItemCounter*, ItemType>> named{
        {&controller_->WaterBought, ItemType::WaterBought},
        {&controller_->SellPigs, ItemType::SellPigs},
        {&controller_->Refueled, ItemType::Refuel},
        {&controller_->Tuked, ItemType::MakeTuk},
        {&controller_->MixerToFieldDelivery, ItemType::MixerToField},
        {&controller_->Harvested, ItemType::Harvest},
    };
    for (auto [counter, kind] : named) {
        listener_->seen.clear();
        *counter += 1;
        // Adding through the member bypasses IncrementItem and must still announce exactly once.
        // The pointer comparison below then proves that the member and the lookup by kind are one
        // object, not two counters that happen to agree.
        ASSERT_EQ(listener_->seen.size(), 1u);
        EXPECT_EQ(listener_->seen[0].first, kind);
        EXPECT_EQ(controller_->Counter(kind), counter);
    }
}

TEST_F(TaskControllerTest, EveryAssignmentAnnouncesWhetherTheValueGrowsStaysOrFalls) {
    controller_->TakeMilk = 3;
    controller_->TakeMilk = 3;
    controller_->TakeMilk = 1;
    controller_->TakeMilk = controller_->SoldMilk; // copies the value, keeps the kind
    // The announced values are 3, 3, 1 and 0: setting 3 twice announces twice, and the last value
    // is 0 because SoldMilk was never raised.
    ASSERT_EQ(listener_->seen.size(), 4u);
    EXPECT_EQ(listener_->seen[1], std::make_pair(ItemType::TakeMilk, 3));
    EXPECT_EQ(listener_->seen[2], std::make_pair(ItemType::TakeMilk, 1));
    EXPECT_EQ(listener_->seen[3], std::make_pair(ItemType::TakeMilk, 0));
    EXPECT_EQ(controller_->TakeMilk.kind(), ItemType::TakeMilk);
}

TEST_F(TaskControllerTest, KindsWithoutCounterChangeNothingAndStayQuiet) {
    // 0 and 17 sit directly outside the valid range of 1 to 16, where an off-by-one in the lookup
    // would show first.
    for (int k : {0, -1, 17, 1000}) {
        auto kind = static_cast<ItemType>(k);
        EXPECT_EQ(controller_->Counter(kind), nullptr) << k;
        controller_->IncrementItem(kind, 5);
        EXPECT_EQ(controller_->ItemCount(kind), 0);
    }
    EXPECT_TRUE(listener_->seen.empty());
    for (int k = 1; k <= kKinds; ++k)
        EXPECT_EQ(controller_->ItemCount(static_cast<ItemType>(k)), 0);
}

TEST_F(TaskControllerTest, ResetZeroesTheFourTaskCountersInOrderAndNothingElse) {
    for (int k = 1; k <= kKinds; ++k)
        controller_->IncrementItem(static_cast<ItemType>(k), 2);
    // Drops the sixteen announcements made while filling the counters, so that only those of the
    // resets are compared.
    listener_->seen.clear();
    controller_->ResetTaskCounters();
    // Four announcements even for counters that were 0 already.
    controller_->ResetTaskCounters();
    const std::vector<std::pair<ItemType, int>> once{{ItemType::Harvest, 0},
                                                     {ItemType::MixerToField, 0},
                                                     {ItemType::FeedBought, 0},
                                                     {ItemType::MakeTuk, 0}};
    // The second reset must repeat the same four entries in the same order, which makes eight in
    // all.
    std::vector<std::pair<ItemType, int>> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(listener_->seen, twice);
    for (int k = 1; k <= kKinds; ++k) {
        auto kind = static_cast<ItemType>(k);
        bool reset = kind == ItemType::Harvest || kind == ItemType::MixerToField ||
                     kind == ItemType::FeedBought || kind == ItemType::MakeTuk;
        EXPECT_EQ(controller_->ItemCount(kind), reset ? 0 : 2) << k;
    }
}

TEST_F(TaskControllerTest, ListenersAreCalledInSubscriptionOrder) {
    std::vector<int> order;
    // The fixture's own listener subscribed earlier but writes to its own list, so the order
    // vector compares just these two callbacks, which have different owners.
    controller_->ItemIncremented.AddCallback(listener_, [&](ItemType) { order.push_back(2); });
    controller_->ItemIncremented.AddCallback(controller_, [&](ItemType) { order.push_back(3); });
    controller_->IncrementItem(ItemType::FeedBought, 1);
    EXPECT_EQ(listener_->seen.size(), 1u);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST_F(TaskControllerTest, CountItemUsesTheSceneControllerWhenThereIsOne) {
    TaskController::CountItem(ItemType::WaterBought);
    TaskController::CountItem(ItemType::WaterBought);
    EXPECT_EQ(controller_->WaterBought, 2);
    // The frame lets the removal finish before the static call below looks for a controller. The
    // fixture's pointers must not be used after this.
    world_.Destroy(&controller_->gameObject());
    world_.Frame(0.02);
    // No controller: counting is a no-op.
    TaskController::CountItem(ItemType::WaterBought);
}

TEST_F(TaskControllerTest, CountersStartFromZeroInEveryNewScene) {
    controller_->IncrementItem(ItemType::SoldMilk, 4);
    world_.SetSceneBuilder([](World& w, Scene& s, std::string&) {
        w.CreateObjectIn(s, "TaskController").AddComponent<TaskController>();
        return true;
    });
    ASSERT_TRUE(world_.LoadSceneNow("game"));
    // The search has to return the controller made by the scene builder. Finding the fixture's
    // controller instead would show up as a SoldMilk count of 4.
    auto* fresh = world_.FindObjectOfType<TaskController>();
    ASSERT_NE(fresh, nullptr);
    for (int k = 1; k <= kKinds; ++k)
        EXPECT_EQ(fresh->ItemCount(static_cast<ItemType>(k)), 0);
}

TEST(TaskControllerCurrentTask, IsTheEmptyRecordUntilAMissionIsSet) {
    World world;
    auto& controller = world.CreateObject("TaskController").AddComponent<TaskController>();
    // Before a mission is set the record asks for no action and has no place, so its readers meet
    // zeros and an empty reference.
    const Task& t = controller.currentTask;
    EXPECT_FALSE(t.position);
    EXPECT_EQ(t.radius, 0);
    EXPECT_EQ(t.actionRequired, ItemType::No);
    EXPECT_EQ(t.quantityActionRequired, 0);
    EXPECT_EQ(t.reward, 0);
}

} // namespace
} // namespace furrow::testing
