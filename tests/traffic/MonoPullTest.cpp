/*
 * Checks a pool that lends GameObjects by kind name, copies a kind's template when no instance is
 * free, and takes instances back. SetUp builds the tree the pool reads: a child of the pool's
 * object is a kind, and under it sit its template and any ready instances. Init turns that tree
 * into two maps, hash for the instances with their lent flag and aux for the templates. The tests
 * then lend, return and extend, and compare the maps with the objects' own active state, since the
 * two must agree.
 */
#include "game/traffic/MonoPull.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// A pool with two kinds: "Car" (template and two ready-made instances) and
// "Popup" (template only).
class MonoPullTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshApplication();
        GameObject& root = world_.CreateObject("Pull");
        pool_ = &root.AddComponent<MonoPull>();
        car_ = &world_.CreateObject("Car", &root.transform());
        carTemplate_ = &world_.CreateObject("CarTemplate", &car_->transform());
        carTemplate_->SetActive(false);
        ready_.push_back(&world_.CreateObject("Car1", &car_->transform()));
        ready_.push_back(&world_.CreateObject("Car2", &car_->transform()));
        GameObject& popup = world_.CreateObject("Popup", &root.transform());
        world_.CreateObject("PopupTemplate", &popup.transform()).SetActive(false);
        // Init comes last because it reads the children that exist when it runs. Car1 and Car2 are
        // still switched on here, so the first test can see Init switch them off.
        pool_->Init();
    }
    void TearDown() override { FreshApplication(); }

    World world_;
    MonoPull* pool_ = nullptr;
    GameObject* car_ = nullptr;
    GameObject* carTemplate_ = nullptr;
    std::vector<GameObject*> ready_;
};

TEST_F(MonoPullTest, InitBuildsKindsFromChildren) {
    EXPECT_EQ(MonoPull::Instance(), pool_);
    // The size is checked before any lookup with [], which adds a missing key. Without this line
    // the check that "Popup" is empty would also pass if Init had left that kind out.
    ASSERT_EQ(pool_->hash.size(), 2u);
    EXPECT_EQ(pool_->aux["Car"].get(), carTemplate_);
    ASSERT_EQ(pool_->hash["Car"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(pool_->hash["Car"][i].obj.get(), ready_[i]);
        EXPECT_FALSE(pool_->hash["Car"][i].active);
        // Free instances are off even when the scene left them on.
        EXPECT_FALSE(ready_[i]->activeSelf());
    }
    EXPECT_TRUE(pool_->hash["Popup"].empty());
}

TEST_F(MonoPullTest, PopLendsInOrderThenGrowsByOneCopyBesideTheTemplate) {
    EXPECT_EQ(pool_->Pop("Car"), ready_[0]);
    EXPECT_EQ(pool_->Pop("Car"), ready_[1]);
    EXPECT_TRUE(ready_[0]->activeSelf());
    EXPECT_TRUE(pool_->hash["Car"][0].active);

    // Both ready cars are lent by now, so this call has to grow the kind from 2 entries to 3. The
    // copy goes to the end of the list, at index 2, and is marked as lent at once.
    GameObject* extra = pool_->Pop("Car");
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(extra, carTemplate_);
    EXPECT_EQ(extra->transform().parent(), &car_->transform());
    EXPECT_TRUE(extra->activeSelf());
    ASSERT_EQ(pool_->hash["Car"].size(), 3u);
    EXPECT_EQ(pool_->hash["Car"][2].obj.get(), extra);
    EXPECT_TRUE(pool_->hash["Car"][2].active);
    // The template itself is never lent.
    EXPECT_FALSE(carTemplate_->activeSelf());
}

TEST_F(MonoPullTest, ReturnedInstanceIsReusedBeforeAnyNewCopy) {
    pool_->Pop("Car");
    GameObject* second = pool_->Pop("Car");
    // Entry 0 stays lent while entry 1 comes back, so the next Pop must step over the first and
    // reuse the second. The size staying at 2 shows that no copy was made.
    pool_->Return(second, "Car");
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(pool_->hash["Car"][1].active);
    EXPECT_EQ(pool_->Pop("Car"), second);
    EXPECT_EQ(pool_->hash["Car"].size(), 2u);
}

TEST_F(MonoPullTest, ReturnWithoutKeyFindsTheKindBySearch) {
    // "Popup" has no ready instances, so this first Pop already makes a copy, which becomes entry
    // 0. The two objects belong to different kinds, so a Return without a key must look beyond one
    // list.
    GameObject* popup = pool_->Pop("Popup");
    GameObject* car = pool_->Pop("Car");
    pool_->Return(popup);
    pool_->Return(car);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(pool_->hash["Popup"][0].active);
    EXPECT_FALSE(pool_->hash["Car"][0].active);
    EXPECT_EQ(pool_->Pop("Popup"), popup);
}

TEST_F(MonoPullTest, ExtendMakesAFreeCopyEvenOfAnActiveTemplate) {
    // With the template switched on, the copy cannot be off merely because its template was.
    carTemplate_->SetActive(true);
    MonoPull::PullNode* node = pool_->Extend("Car");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->active);
    EXPECT_FALSE(node->obj->activeSelf());
    // Extend adds an entry even though both ready cars are free; looking for a free one first is
    // the work of Pop.
    EXPECT_EQ(pool_->hash["Car"].size(), 3u);
}

TEST_F(MonoPullTest, ConfigurationFaultsDoNothing) {
    GameObject& stranger = world_.CreateObject("Stranger");
    GameObject* car = pool_->Pop("Car");

    EXPECT_EQ(pool_->Pop("Tractor"), nullptr);
    EXPECT_EQ(pool_->Extend("Tractor"), nullptr);
    // Asking for an unknown kind must not leave an empty entry behind. contains() looks without
    // adding one, as [] would.
    EXPECT_FALSE(pool_->hash.contains("Tractor"));
    // An object under the wrong key, or not pooled at all, stays as it is.
    pool_->Return(car, "Popup");
    pool_->Return(&stranger, "Car");
    pool_->Return(&stranger);
    pool_->Return(nullptr);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_TRUE(pool_->hash["Car"][0].active);
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(MonoPullTest, KindWithoutTemplateCannotGrow) {
    GameObject& bare = world_.CreateObject("Bare", &pool_->transform());
    // A second Init on the same pool picks up the new child. "Bare" has no children of its own, so
    // its template reference is null and Pop has nothing to lend or to copy.
    pool_->Init();
    EXPECT_EQ(pool_->aux["Bare"].get(), nullptr);
    EXPECT_EQ(pool_->Pop("Bare"), nullptr);
    EXPECT_TRUE(pool_->hash["Bare"].empty());
    EXPECT_TRUE(bare.activeSelf());
}

TEST_F(MonoPullTest, InstanceDestroyedBehindThePoolIsNeverLent) {
    world_.Destroy(ready_[0]);
    // The entry for Car1 comes first in the list, but its object is gone after this frame. Pop
    // must pass over it and lend Car2 instead of handing out null.
    world_.Frame(0.02);
    GameObject* lent = pool_->Pop("Car");
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent, ready_[1]);
}

} // namespace
} // namespace furrow::testing
