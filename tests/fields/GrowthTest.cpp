/*
 * Checks how fast plants grow, which cells take part and when a plant counts as ripe. Some tests
 * call Field::Grow directly, one call being one pass; others let the scene's routine run the
 * passes on game time. Play sets the mode before Begin, and the mode together with the firstRun
 * preference decides the rate.
 */
#include "tests/support/FarmScene.h"

#include "engine/data/PlayerPrefs.h"
#include "game/fields/FieldCell.h"
#include "tests/fields/HeapAllocations.h"

namespace furrow::testing {
namespace {

class GrowthTest : public FarmScene {
protected:
    static float Height(const FieldCell& cell) { return cell.wheatGrass->transform().localScale().y; }
    // Passes until the cell is ripe, the pass that marks it included.
    int PassesToRipen(Field& field, FieldCell& cell) {
        int passes = 0;
        // The bound ends the loop for a cell that never ripens; the 1000 returned then matches no
        // expected count.
        while (cell.cellInfo.state != FieldState::ReadyToCutting && passes < 1000) {
            field.Grow();
            ++passes;
        }
        return passes;
    }
};

TEST_F(GrowthTest, ACutPlantRipensAtTheRateOfTheModeAndMarksThePassAfter) {
    struct Case {
        GameRegime regime;
        int level;
        int firstRun; // -1: the preference is absent
        int passes;   // growth steps to height 1, plus the pass that marks it ripe
    };
    // The fast rate adds 0.2 a pass and reaches 1 in 5. The slow one adds 0.007: 142 passes give
    // 0.994, so it takes 143. In free ride the preference picks the rate, and an absent one counts
    // as a first run; mission level two is fast even when it is 0.
    for (const Case& c : {Case{GameRegime::Missions, 2, 0, 5 + 1}, Case{GameRegime::Free, 0, 0, 143 + 1},
                          Case{GameRegime::Free, 0, 1, 5 + 1}, Case{GameRegime::Free, 0, -1, 5 + 1}}) {
        TearDown();
        SetUp();
        Play(c.regime, c.level);
        if (c.firstRun >= 0) PlayerPrefs::SetInt("firstRun", c.firstRun);
        Field& field = MakeField("Field 1", {}, {2, 2});
        Begin();
        FieldCell& cell = *field.CellAt(0, 0);
        cell.wheatGrass->transform().SetLocalScale(FieldCell::vector3NoPlants);
        cell.ChangeStateTo(FieldState::PlantGrow);
        EXPECT_EQ(PassesToRipen(field, cell), c.passes) << static_cast<int>(c.regime) << " " << c.firstRun;
        EXPECT_EQ(Height(cell), 1.0f);
        EXPECT_NEAR(cell.cellInfo.cellScaleY, 1.0f, 0.01f);
        // Ripening with the fast rate on ends the fast rate for good.
        EXPECT_EQ(PlayerPrefs::GetInt("firstRun", 1), 0);
    }
}

TEST_F(GrowthTest, OnlyGrowingCellsGrowButEveryFullHeightCellRipens) {
    Play(GameRegime::Free, 0);
    PlayerPrefs::SetInt("firstRun", 0);
    Field& field = MakeField("Field 1", {}, {8, 2});
    Begin();
    const FieldState states[] = {FieldState::none, FieldState::ReadyToTukMake, FieldState::PlantGrow,
                                 FieldState::none};
    const float heights[] = {0.5f, 0.5f, 0.5f, 1.2f};
    for (std::size_t i = 0; i < 4; ++i) {
        field.CellAt(i, 0)->ChangeStateTo(states[i]);
        field.CellAt(i, 0)->wheatGrass->transform().SetLocalScale({1, heights[i], 1});
    }
    field.Grow();
    EXPECT_EQ(Height(*field.CellAt(0, 0)), 0.5f);
    EXPECT_EQ(Height(*field.CellAt(1, 0)), 0.5f);
    // The slow rate: 0.5 + 0.007. The cell after it is not in a growing state, but at 1.2 it is
    // tall enough to be marked ripe and is brought back to 1.
    EXPECT_FLOAT_EQ(Height(*field.CellAt(2, 0)), 0.507f);
    EXPECT_EQ(field.CellAt(3, 0)->cellInfo.state, FieldState::ReadyToCutting);
    EXPECT_EQ(Height(*field.CellAt(3, 0)), 1.0f);
}

TEST_F(GrowthTest, TheRoutineRunsAPassAtOnceThenEveryTwoGameSeconds) {
    Play(GameRegime::Missions, 2);
    Field& field = MakeField("Field 1", {}, {2, 2});
    Begin(); // the first pass
    FieldCell& cell = *field.CellAt(0, 0);
    EXPECT_FLOAT_EQ(Height(cell), 0.2f);
    Seconds(1.9);
    EXPECT_FLOAT_EQ(Height(cell), 0.2f);
    // 1.9 + 0.2 = 2.1 s, just past the second pass. With the time scale at 0, the ten seconds
    // further down bring no pass.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Height(cell), 0.4f);
    world().SetTimeScale(0);
    Seconds(10);
    EXPECT_FLOAT_EQ(Height(cell), 0.4f);
}

TEST_F(GrowthTest, OnlyFreeRideAndMissionLevelTwoGrow) {
    for (int level : {1, 3, 9}) {
        TearDown();
        SetUp();
        Play(GameRegime::Missions, level);
        Field& field = MakeField("Field 1", {}, {2, 2});
        Begin();
        // Long enough for a growing field to ripen at the fast rate, so a height of 0 cannot be
        // mere slowness.
        Seconds(10);
        EXPECT_EQ(Height(*field.CellAt(0, 0)), 0.0f) << level;
        EXPECT_EQ(field.CellAt(0, 0)->cellInfo.state, FieldState::PlantGrow) << level;
    }
}

TEST_F(GrowthTest, APassOverFourLargeFieldsAllocatesNothing) {
    Play(GameRegime::Missions, 1); // no routine: the passes are run here
    // Present, as after a first start; making the key is the store's one allocation.
    PlayerPrefs::SetInt("firstRun", 1);
    Field* fields[4];
    for (int f = 0; f < 4; ++f)
        fields[f] =
            &MakeField("Field " + std::to_string(f + 1), {100.0f * static_cast<float>(f), 0, 0}, {80, 80});
    Begin();
    for (int pass = 0; pass < 8; ++pass) { // growing, ripening and ripe cells alike
        const long before = HeapAllocations();
        for (Field* field : fields)
            field->Grow();
        EXPECT_EQ(HeapAllocations() - before, 0) << "pass " << pass;
    }
    // 40 by 40 cells, all ripe. Without this check, passes that did nothing would satisfy the test
    // as well.
    EXPECT_EQ(CountCells(*fields[3], FieldState::ReadyToCutting), 1600);
}

} // namespace
} // namespace furrow::testing
