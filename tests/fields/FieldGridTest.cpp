/*
 * Checks how a field lays its grid of cells over its box and what it does with a saved one. Each
 * test sets the game mode and builds its fields, then Begin starts the scene and the grid is read
 * back. A fresh grid copies the template's state and adds its record to the profile. In free ride
 * a saved record is restored instead, cells and counters both, while mission mode begins afresh.
 * The save is handed to AtStart before Begin, so that the field finds it when it starts.
 */
#include "tests/support/FarmScene.h"

#include "engine/data/PlayerPrefs.h"
#include "game/fields/FieldCell.h"

#include <algorithm>

namespace furrow::testing {
namespace {

class FieldGridTest : public FarmScene {};

// A 41 x 40 box with a step of 2 gives 20 whole rows, with the odd metre left over, and 40 / 2 =
// 20 columns, 400 cells in all.
TEST_F(FieldGridTest, LaysCellsOverTheBoxFromItsCornerOntoTheGround) {
    Play(GameRegime::Free, 0);
    Field& field = MakeField("Field 1", {10, 0, 20}, {41, 40}, 2, 90);
    Begin();

    ASSERT_EQ(field.fieldCells.size(), 20u);
    ASSERT_EQ(field.fieldCells.front().size(), 20u);
    ASSERT_TRUE(field.fieldInfo.cells);
    EXPECT_EQ(field.fieldInfo.cells->Rows(), 20);
    EXPECT_EQ(field.fieldInfo.cells->Columns(), 20);
    EXPECT_EQ(field.fieldInfo.fieldName, "Field 1");
    EXPECT_EQ(field.fieldCellsLength, 400);
    EXPECT_EQ(field.GrownCells(), 400);
    EXPECT_EQ(field.CellsForTukemaker(), 1);
    EXPECT_EQ(field.CellAt(3, 7)->gameObject().name(), "cell 3 7");
    EXPECT_EQ(field.CellAt(19, 19)->gameObject().name(), "cell 19 19");
    EXPECT_EQ(field.CellAt(20, 0), nullptr);

    // Local corner (-20.5, -20) plus two metres a step, no half-cell offset,
    // turned a quarter about y: local x runs along world -z.
    struct Case {
        std::size_t row, column;
        Vector3 at;
    };
    // Cell 3 7 by hand: local x is -20.5 + 3 x 2 = -14.5 and local z is -20 + 7 x 2 = -6. The
    // quarter turn makes world x 10 - 6 = 4 and world z 20 + 14.5 = 34.5.
    for (const Case& c :
         {Case{0, 0, {-10, 0, 40.5f}}, Case{3, 7, {4, 0, 34.5f}}, Case{19, 19, {28, 0, 2.5f}}}) {
        const Transform& cell = field.CellAt(c.row, c.column)->transform();
        const float ground = -1 + terrain().SampleHeight(cell.position());
        EXPECT_NEAR(cell.position().x, c.at.x, 1e-3f) << c.row << " " << c.column;
        EXPECT_NEAR(cell.position().z, c.at.z, 1e-3f) << c.row << " " << c.column;
        EXPECT_NEAR(cell.position().y, ground, 1e-4f) << c.row << " " << c.column;
        // The field is turned by 90 degrees, yet its cells stand square to the world although they
        // are its children.
        EXPECT_EQ(cell.rotation(), Quaternion::identity());
        EXPECT_EQ(cell.parent(), &field.transform());
        EXPECT_EQ(field.CellAt(c.row, c.column)->fieldRef, &field);
    }
    // Grid cells hear implements through the grid, not through triggers of their own.
    EXPECT_FALSE(field.CellAt(0, 0)->GetComponent<BoxCollider>()->enabled());
}

TEST_F(FieldGridTest, AFreshGridRecordsTheTemplateStateAndJoinsTheProfile) {
    Play(GameRegime::Missions, 1);
    // The template is changed before Begin lays the grid, so each cell starts as none. The 6 x 4
    // box gives 3 x 2 = 6 cells.
    cellTemplate().GetComponent<FieldCell>()->cellInfo.state = FieldState::none;
    Field& field = MakeField("Field 1", {}, {6, 4});
    Begin();

    ASSERT_TRUE(field.fieldInfo.cells);
    for (const FieldCellInformation& record : field.fieldInfo.cells->Cells())
        EXPECT_EQ(record, (FieldCellInformation{FieldState::none, Agriculture::Wheat, 0}));
    EXPECT_EQ(CountCells(field, FieldState::none), 6);
    ASSERT_TRUE(profile().fieldInfos);
    ASSERT_EQ(profile().fieldInfos->Size(), 1u);
    EXPECT_EQ((*profile().fieldInfos)[0].fieldName, "Field 1");
    EXPECT_EQ((*profile().fieldInfos)[0].cells, field.fieldInfo.cells);
}

// Two ways to end with no cells: a width of 1.9 holds no whole step of 2, and a step of 0 cannot
// divide a box at all. The narrow field still gets its cell record, with 0 rows.
TEST_F(FieldGridTest, BoxesSmallerThanAStepOrABadStepGiveNoCells) {
    Play(GameRegime::Free, 0);
    Field& narrow = MakeField("Narrow", {0, 0, 0}, {1.9f, 40});
    Field& flat = MakeField("Flat", {50, 0, 0}, {10, 10}, 0);
    Begin();
    EXPECT_TRUE(narrow.fieldCells.empty());
    EXPECT_EQ(narrow.GrownCells(), 0);
    EXPECT_EQ(narrow.fieldInfo.cells->Rows(), 0);
    EXPECT_TRUE(flat.fieldCells.empty());
    EXPECT_EQ(ObjectsNamed("cell 0 0"), 0);
}

TEST_F(FieldGridTest, AFieldWithoutItsBoxOrCellTemplateSaysSoAndBuildsNothing) {
    Play(GameRegime::Free, 0);
    GameObject& bare = world().CreateObject("Bare");
    bare.AddComponent<Field>().cellPrefab = &cellTemplate();
    Field& noTemplate = MakeField("NoTemplate", {}, {10, 10});
    noTemplate.cellPrefab = nullptr;
    Begin();
    const auto warnings = Warnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "field \"Bare\" has no box collider: no grid is laid out"),
              warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "field \"NoTemplate\" has no cell template: no grid is laid out"),
              warnings.end());
    EXPECT_EQ(ObjectsNamed("cell 0 0"), 0);
}

// A free-ride save restores each cell's state and height, and the counters.
class RestoredGridTest : public FieldGridTest {
protected:
    // A saved record for "Field 1" of the given size with distinct cells.
    void Save(int rows, int columns, int cutCells = 7) {
        FieldInformation saved;
        saved.fieldName = "Field 1";
        saved.cutCells = cutCells;
        saved.tuks = 3;
        saved.cellsForTukemaker = 9;
        saved.harvestedByTukemaker = 13;
        saved.cells = FieldCellGrid(rows, columns);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                saved.cells->At(i, j) = {(i + j) % 2 ? FieldState::ReadyToCutting : FieldState::none,
                                         Agriculture::Wheat, 0.1f * static_cast<float>(i + j)};
        PlayerData::instance->fieldInfos.emplace();
        PlayerData::instance->fieldInfos->Add(saved);
    }
    static float Height(const Field& field, std::size_t i, std::size_t j) {
        return field.CellAt(i, j)->wheatGrass->transform().localScale().y;
    }
};

TEST_F(RestoredGridTest, FreeRideTakesTheSavedCellsAndCounters) {
    Play(GameRegime::Free, 0);
    PlayerPrefs::SetInt("firstRun", 0);
    AtStart([this] { Save(4, 3); });
    Field& field = MakeField("Field 1", {}, {8, 6});
    Begin();

    EXPECT_EQ(field.CutCells(), 7);
    EXPECT_EQ(field.Tuks(), 3);
    EXPECT_EQ(field.HarvestedCells(), 13);
    EXPECT_EQ(field.CellsForTukemaker(), 10); // one more for this start
    EXPECT_EQ(field.GrownCells(), 12);
    EXPECT_EQ(profile().fieldInfos->Size(), 1u); // not appended again
    // The first growth pass ran at once: ripe cells stay at 1, the others do not grow.
    EXPECT_EQ(field.CellAt(0, 1)->cellInfo.state, FieldState::ReadyToCutting);
    EXPECT_FLOAT_EQ(Height(field, 0, 1), 0.1f);
    EXPECT_EQ(field.CellAt(1, 1)->cellInfo.state, FieldState::none);
    EXPECT_FLOAT_EQ(Height(field, 3, 2), 0.5f);
    EXPECT_EQ(field.fieldInfo.cells->At(3, 2),
              (FieldCellInformation{FieldState::ReadyToCutting, Agriculture::Wheat, 0.5f}));
}

TEST_F(RestoredGridTest, ASavedGridOfAnotherSizeRestoresWhereItOverlaps) {
    Play(GameRegime::Free, 0);
    PlayerPrefs::SetInt("firstRun", 0);
    // Rows 0 and 1 and columns 0 to 2 exist in both grids. Cell 1 2 lies in that overlap and comes
    // back ripe at 0.1 x 3 = 0.3; saved columns 3 and 4 have no place in the new grid.
    AtStart([this] { Save(2, 5); });                 // fewer rows, more columns
    Field& field = MakeField("Field 1", {}, {8, 6}); // 4 x 3
    Begin();

    ASSERT_EQ(field.fieldInfo.cells->Rows(), 4);
    ASSERT_EQ(field.fieldInfo.cells->Columns(), 3);
    EXPECT_EQ(field.CellAt(1, 2)->cellInfo.state, FieldState::ReadyToCutting);
    EXPECT_FLOAT_EQ(Height(field, 1, 2), 0.3f);
    // Rows the save lacks start as the template does and grow from there.
    EXPECT_EQ(field.CellAt(3, 0)->cellInfo.state, FieldState::PlantGrow);
    EXPECT_FLOAT_EQ(Height(field, 3, 0), 0.007f);
    // The plant already stands at 0.007 after its first growth step while the record still holds
    // height 0, so that step is not written back to the record.
    EXPECT_EQ(field.fieldInfo.cells->At(3, 0),
              (FieldCellInformation{FieldState::PlantGrow, Agriculture::Wheat, 0}));
}

// Three more cuts make the tenth since the save: a pile; two more piles for
// the bale maker make its fifteenth: a bale.
TEST_F(RestoredGridTest, ARestoredFieldGoesOnCountingWhereItWasSaved) {
    Play(GameRegime::Free, 0);
    PlayerPrefs::SetInt("firstRun", 0);
    AtStart([this] { Save(4, 3); });
    Field& field = MakeField("Field 1", {}, {8, 6});
    MakeCombine({0, 1, 30});
    MakeTukMaker({5, 0, -30});
    Begin();

    // The setters do the counting, so totals are stepped by one as in play: cuts go from 7 to 8, 9
    // and 10, and below, harvested piles go from 13 to 14 and 15.
    for (int k = 0; k < 3; ++k)
        field.SetCutCells(field.CutCells() + 1);
    EXPECT_EQ(profile().cutGrass.size(), 1u);
    field.SetHarvestedCells(field.HarvestedCells() + 1);
    field.SetHarvestedCells(field.HarvestedCells() + 1);
    EXPECT_EQ(field.Tuks(), 4);
    EXPECT_EQ(profile().hay.size(), 1u);
}

// A saved cut count at or past the current grid's size (a grid of another
// size, a damaged file) would never meet the last cell again.
struct UnreachableCut {
    int rows, columns, cutCells;
};
class UnreachableCutCountTest : public RestoredGridTest,
                                public ::testing::WithParamInterface<UnreachableCut> {};

TEST_P(UnreachableCutCountTest, StartsOverAndTheNextRoundEndsAtTheLastCell) {
    const UnreachableCut c = GetParam();
    Play(GameRegime::Free, 0);
    AtStart([this, c] { Save(c.rows, c.columns, c.cutCells); });
    Field& field = MakeField("Field 1", {}, {8, 6}); // 12 cells
    MakeCombine({0, 1, 30});
    Begin();
    EXPECT_EQ(field.CutCells(), 0);
    EXPECT_EQ(field.Tuks(), 3) << "the other counters are kept";
    // Twelve cuts from 0 pass the tenth, which drops a pile, and reach the last cell, which drops
    // another and sets the count back to 0.
    for (int k = 0; k < 12; ++k)
        field.SetCutCells(field.CutCells() + 1);
    EXPECT_EQ(field.CutCells(), 0);
    EXPECT_EQ(profile().cutGrass.size(), 2u) << "the tenth cut and the last";
}

// In turn: a count equal to the 12 cells, a count of 40 that fits the saved grid of 64 but not the
// current 12, and a count below 0.
INSTANTIATE_TEST_SUITE_P(Saves, UnreachableCutCountTest,
                         ::testing::Values(UnreachableCut{4, 3, 12}, UnreachableCut{8, 8, 40},
                                           UnreachableCut{4, 3, -5}));

TEST_F(RestoredGridTest, MissionModeIgnoresTheSavedGrid) {
    Play(GameRegime::Missions, 1);
    AtStart([this] { Save(4, 3); });
    Field& field = MakeField("Field 1", {}, {8, 6});
    Begin();
    // No saved cell is in PlantGrow, so twelve of them show that nothing was restored. The saved
    // record carries the same field name, yet it stays in the list and a second one is added.
    EXPECT_EQ(CountCells(field, FieldState::PlantGrow), 12);
    EXPECT_EQ(profile().fieldInfos->Size(), 2u); // the fresh record joins the saved one
}

} // namespace
} // namespace furrow::testing
