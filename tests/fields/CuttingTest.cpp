#include "tests/support/FarmScene.h"

#include "game/fields/FieldCell.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"

#include <algorithm>

namespace furrow::testing {
namespace {

// A combine whose header (1.5 m deep, 5.9 m wide) sweeps a 20 x 20 m field
// of ripe cells along its three middle columns.
class CuttingTest : public FarmScene {
protected:
    void Build(GameRegime regime, int level) {
        Play(regime, level);
        field_ = &MakeField("Field 1", {}, {20, 20});
        combine_ = &MakeCombine({-16, 1, 0});
        header_ = &MakeTool(*combine_, "HarvesterInstrument", {0, 0, 0}, {1.5f, 2, 5.9f});
        Begin();
        Drive(*combine_, CarType::Harvester);
        controller().SetAllCellsTo(FieldState::ReadyToCutting, Agriculture::Wheat);
    }
    Field& field() { return *field_; }
    GameObject& combine() { return *combine_; }
    BoxCollider& header() { return *header_; }
    // Cells cut so far, by their height.
    int CutPlants() const {
        int n = 0;
        for (const auto& row : field_->fieldCells)
            for (FieldCell* cell : row)
                if (cell->wheatGrass->transform().localScale().y == 0) ++n;
        return n;
    }
    std::vector<GameObject*> Piles() {
        std::vector<GameObject*> out;
        for (const auto& object : world().activeScene().objects())
            if (object->name() == "cell_for_harvesting " && !object->destroying())
                out.push_back(object.get());
        return out;
    }

private:
    Field* field_ = nullptr;
    GameObject* combine_ = nullptr;
    BoxCollider* header_ = nullptr;
};

TEST_F(CuttingTest, TheHeaderCutsEveryRipeCellItSweepsOnceAndDropsAPileEveryTenth) {
    Build(GameRegime::Missions, 1);
    MoveBody(combine(), {16, 1, 0}, 120);

    EXPECT_EQ(CutPlants(), 30);
    EXPECT_EQ(CountCells(field(), FieldState::none), 30); // mission mode: cut stays cut
    EXPECT_EQ(CountCells(field(), FieldState::ReadyToCutting), 70);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(field().CellAt(i, j)->cellInfo.state == FieldState::none, j >= 4 && j <= 6)
                << i << " " << j;
    EXPECT_EQ(field().CutCells(), 30);
    EXPECT_EQ(field().CellsForTukemaker(), 1 + 3);

    const auto piles = Piles();
    ASSERT_EQ(piles.size(), 3u);
    for (GameObject* pile : piles) {
        auto* cell = pile->GetComponent<FieldCell>();
        EXPECT_EQ(cell->cellInfo.state, FieldState::ReadyToTukMake);
        EXPECT_EQ(cell->fieldRef, &field());
        EXPECT_TRUE(cell->cutGrass->activeSelf());
        EXPECT_TRUE(
            pile->GetComponent<BoxCollider>()->enabled()); // the bale maker finds piles by their trigger
        EXPECT_EQ(pile->transform().parent(), &field().transform());
        EXPECT_NEAR(pile->transform().position().y, -1 + terrain().SampleHeight(pile->transform().position()),
                    1e-4f);
        EXPECT_NE(std::find(profile().cutGrass.begin(), profile().cutGrass.end(), pile),
                  profile().cutGrass.end());
    }
    // Dropped behind the combine, four metres back, where it was at each tenth cut.
    EXPECT_LT(piles[0]->transform().position().x, piles[2]->transform().position().x);
    EXPECT_NEAR(piles[0]->transform().position().z, -4, 1e-4f);
}

TEST_F(CuttingTest, AParkedHeaderDoesNotCutWhatRipensUnderItUntilItComesBack) {
    Build(GameRegime::Free, 0);
    MoveBody(combine(), {0, 1, 0}, 40); // rows 0 to 5 swept, row 5 under the header
    EXPECT_EQ(CutPlants(), 18);
    EXPECT_EQ(CountCells(field(), FieldState::PlantGrow), 18); // free ride: cut cells grow again
    // Ripe again while the header stands still: a cell hears an implement
    // when it arrives, not while it stays.
    controller().SetAllCellsTo(FieldState::ReadyToCutting, Agriculture::Wheat);
    Frames(10);
    EXPECT_EQ(CutPlants(), 0);
    EXPECT_EQ(field().CutCells(), 18);

    MoveBody(combine(), {0, 1, 14}, 20);   // off the side of the field
    EXPECT_EQ(field().CutCells(), 18 + 3); // the three cells it reached on the way out
    MoveBody(combine(), {0, 1, 0}, 20);
    EXPECT_EQ(field().CutCells(), 18 + 6); // and the three it left behind, reached again
    EXPECT_EQ(CountCells(field(), FieldState::PlantGrow), 6);
}

TEST_F(CuttingTest, TheReelSwitchedOnOverRipeCellsCutsThem) {
    Build(GameRegime::Missions, 1);
    header().SetEnabled(false);
    MoveBody(combine(), {0, 1, 0}, 40);
    EXPECT_EQ(CutPlants(), 0);
    header().SetEnabled(true);
    Frames(2);
    EXPECT_EQ(CutPlants(), 3); // the one row under the header
    header().SetEnabled(false);
    controller().SetAllCellsTo(FieldState::ReadyToCutting, Agriculture::Wheat);
    header().SetEnabled(true); // off and on again: the row hears the header afresh
    Frames(2);
    EXPECT_EQ(CutPlants(), 3);
    EXPECT_EQ(field().CutCells(), 6);
}

TEST_F(CuttingTest, OnlyAnInstrumentCutsAndOnlyWhileTheKindIsTheHarvester) {
    Build(GameRegime::Missions, 1);
    controller().type = TraktorInstrumentType::TukMaker;
    MoveBody(combine(), {0, 1, 0}, 40);
    EXPECT_EQ(CutPlants(), 0);
    header().gameObject().SetTag("Untagged");
    controller().type = TraktorInstrumentType::Harvester;
    MoveBody(combine(), {16, 1, 0}, 40);
    EXPECT_EQ(CutPlants(), 0);
}

// The counting rules of cuts, written the way a cell writes them.
class CutCountTest : public FarmScene {
protected:
    void Build(Vector2 size) {
        Play(GameRegime::Missions, 2);
        field_ = &MakeField("Field 1", {}, size);
        MakeCombine({0, 1, 30});
        missions_ = &MakeMissions();
        counter_ = &world().CreateObject("EventCounter").AddComponent<EventCounter>();
        Begin();
    }
    void CutAll() {
        for (int k = 0; k < field_->GrownCells(); ++k)
            field_->SetCutCells(field_->CutCells() + 1);
    }
    Field* field_ = nullptr;
    TaskController* missions_ = nullptr;
    EventCounter* counter_ = nullptr;
};

TEST_F(CutCountTest, AWholeFieldOf400CountsOneHarvestAt320AndStartsOver) {
    Build({40, 40});
    const int counted = counter_->Counter();
    for (int k = 1; k < 320; ++k)
        field_->SetCutCells(k);
    EXPECT_EQ(missions_->ItemCount(ItemType::Harvest), 0);
    field_->SetCutCells(320);
    EXPECT_EQ(missions_->ItemCount(ItemType::Harvest), 1);
    EXPECT_EQ(counter_->Counter(), counted + 1);
    for (int k = 321; k <= 400; ++k)
        field_->SetCutCells(k);
    EXPECT_EQ(missions_->ItemCount(ItemType::Harvest), 1);
    EXPECT_EQ(field_->CutCells(), 0);
    EXPECT_EQ(ObjectsNamed("cell_for_harvesting "), 41);
    EXPECT_EQ(field_->CellsForTukemaker(), 1 + 41);
}

TEST_F(CutCountTest, AFieldUnderAHundredCellsNeverCountsAHarvest) {
    Build({18, 18}); // 81 cells
    CutAll();
    EXPECT_EQ(missions_->ItemCount(ItemType::Harvest), 0);
    EXPECT_EQ(ObjectsNamed("cell_for_harvesting "), 8 + 1);
}

} // namespace
} // namespace furrow::testing
