/*
 * Checks how a bale maker turns piles of cut grass into bales, and how the bales are counted.
 * Build lays the piles and starts the scene, and Sweep drives the bale maker over them. Piles are
 * taken only if the controller's type was set to TukMaker before the sweep.
 */
#include "tests/support/FarmScene.h"

#include "game/fields/FieldCell.h"
#include "game/missions/TaskController.h"

#include <algorithm>

namespace furrow::testing {
namespace {

// Piles of cut grass in a row off the field, and a bale maker that drives
// along them.
class BalingTest : public FarmScene {
protected:
    void Build(int piles) {
        Play(GameRegime::Free, 0);
        field_ = &MakeField("Field 1", {}, {40, 40});
        combine_ = &MakeCombine({0, 1, 34});
        MakeTukMaker({5, 0, -30});
        baler_ = &MakeBody("TukMaker body", {-8, 1, 30});
        MakeTool(*baler_, "Pickup", {0, -0.5f, 0}, {2, 1, 2});
        missions_ = &MakeMissions();
        Begin();
        for (int k = 0; k < piles; ++k) {
            // A pile falls four metres behind the combine, so a combine at z 34 drops it at z 30,
            // the line the bale maker drives along.
            combine_->transform().SetPosition({3.0f * static_cast<float>(k), 1, 34});
            field_->MakeCellForTukMaker();
        }
        Frames(1);
    }
    // Runs from x -8 to x 36, past the twelfth pile at 3 x 11 = 33.
    void Sweep() { MoveBody(*baler_, {3.0f * 12, 1, 30}, 200); }
    int PilesLeft() { return static_cast<int>(profile().cutGrass.size()); }

    Field* field_ = nullptr;
    GameObject* combine_ = nullptr;
    GameObject* baler_ = nullptr;
    TaskController* missions_ = nullptr;
};

TEST_F(BalingTest, TheBaleMakerTakesEveryPileAndDropsABaleForEveryFifth) {
    Build(12);
    ASSERT_EQ(PilesLeft(), 12);
    controller().type = TraktorInstrumentType::TukMaker;
    Sweep();

    EXPECT_EQ(field_->HarvestedCells(), 12);
    EXPECT_EQ(PilesLeft(), 0);
    EXPECT_EQ(ObjectsNamed("cell_for_harvesting "), 0);
    EXPECT_EQ(field_->Tuks(), 2);
    EXPECT_EQ(ObjectsNamed("tuk "), 2);
    ASSERT_EQ(profile().hay.size(), 2u);
    const Transform& tuk = profile().hay.front()->transform();
    EXPECT_EQ(tuk.parent(), &field_->transform());
    EXPECT_NEAR(tuk.position().x, 5, 1e-4f);
    EXPECT_NEAR(tuk.position().y, -1 + terrain().SampleHeight(tuk.position()), 1e-4f);
    EXPECT_EQ(profile().hay.front()->tag(), "hay");
    EXPECT_EQ(missions_->ItemCount(ItemType::MakeTuk), 2);
}

TEST_F(BalingTest, PilesStayWhileTheKindIsTheHarvester) {
    Build(3);
    Sweep();
    EXPECT_EQ(PilesLeft(), 3);
    EXPECT_EQ(field_->HarvestedCells(), 0);
}

TEST_F(BalingTest, OnlyAFieldsFirstFiveBalesCount) {
    Build(0);
    // Forty piles make 40 / 5 = 8 bales. The field counts all eight, but the mission count stops
    // at 5.
    for (int k = 1; k <= 40; ++k)
        field_->SetHarvestedCells(k);
    EXPECT_EQ(field_->Tuks(), 8);
    EXPECT_EQ(missions_->ItemCount(ItemType::MakeTuk), 5);
}

} // namespace
} // namespace furrow::testing
