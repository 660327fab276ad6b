/*
 * Drives a vehicle in a small test scene, reports harvested amounts through the controller and
 * reads which animator enters its Works state. The fixture sets up a combine, a tractor and a
 * separate implement, with the same animator controller on each so that one state name can be
 * compared across them. A test picks the driven vehicle and the instrument type, calls Harvested,
 * then advances a frame before it reads the states.
 */
#include "game/vehicle/VehicleAnimations.h"

#include "engine/anim/Animator.h"
#include "game/fields/TraktorInstrument.h"
#include "tests/support/FarmScene.h"

namespace furrow::testing {
namespace {

constexpr int kWorksLayer = 1; // of the combine's controller

// The combine with its real controller, and a tractor whose hitched
// implement carries an animator of its own.
class VehicleAnimationsTest : public FarmScene {
protected:
    // The base scene has to be set up before bodies are made in it, and the objects get their
    // components before Begin runs at the end.
    void SetUp() override {
        FarmScene::SetUp();
        combine_ = &MakeCombine({-16, 1, 0});
        combineAnimator_ = &Animated(*combine_);
        combine_->AddComponent<VehicleAnimations>();
        tractor_ = &MakeBody("PlayerTracktor", {16, 1, 0});
        tractorAnimator_ = &Animated(*tractor_);
        tractor_->AddComponent<VehicleAnimations>();
        implement_ = &MakeBody("Implement", {16, 1, -5});
        implement_->AddComponent<TraktorInstrument>().type = TraktorInstrumentType::Mixer;
        implementAnimator_ = &Animated(*implement_);
        Begin();
    }
    static Animator& Animated(GameObject& go) {
        auto& a = go.AddComponent<Animator>();
        a.controller.controller = AnimationAssets::Controller("Harvester");
        return a;
    }
    static std::string Works(const Animator& a) { return a.GetCurrentAnimatorStateInfo(kWorksLayer).name; }

    GameObject* combine_ = nullptr;
    GameObject* tractor_ = nullptr;
    GameObject* implement_ = nullptr;
    Animator* combineAnimator_ = nullptr;
    Animator* tractorAnimator_ = nullptr;
    Animator* implementAnimator_ = nullptr;
};

TEST_F(VehicleAnimationsTest, TheDrivenCombineWorksWhenItsGrainGrowsAndRestsAfter) {
    Drive(*combine_, CarType::Harvester);
    controller().type = TraktorInstrumentType::Harvester;
    Frames(1);
    EXPECT_EQ(Works(*combineAnimator_), "Idle");
    controller().Harvested(Agriculture::Wheat, 0); // nothing cut: nothing to show
    Frames(1);
    EXPECT_EQ(Works(*combineAnimator_), "Idle");
    controller().Harvested(Agriculture::Wheat, 3);
    Frames(1);
    EXPECT_EQ(Works(*combineAnimator_), "Works");
    // The tractor carries VehicleAnimations too, so its Idle shows that the harvest stays with the
    // driven vehicle.
    EXPECT_EQ(Works(*tractorAnimator_), "Idle");
    Seconds(1.5); // the clip plays once, then back to rest
    EXPECT_EQ(Works(*combineAnimator_), "Idle");
}

TEST_F(VehicleAnimationsTest, AnyOtherKindWorksTheHitchedImplementNotTheVehicle) {
    Drive(*tractor_, CarType::Traktor);
    controller().type = TraktorInstrumentType::Mixer;
    controller().currentInstrument = implement_->GetComponent<TraktorInstrument>();
    controller().Harvested(Agriculture::Wheat, 2);
    Frames(1);
    EXPECT_EQ(Works(*implementAnimator_), "Works");
    EXPECT_EQ(Works(*tractorAnimator_), "Idle");
    EXPECT_EQ(Works(*combineAnimator_), "Idle");

    // With nothing hitched the growth shows nowhere, and nothing breaks.
    Seconds(1.5);
    // The wait above lets the implement return to Idle after the first harvest, so the final check
    // cannot mistake a leftover Works for a reaction to the second one.
    controller().currentInstrument = nullptr;
    controller().Harvested(Agriculture::Wheat, 2);
    Frames(1);
    EXPECT_EQ(Works(*implementAnimator_), "Idle");
}

} // namespace
} // namespace furrow::testing
