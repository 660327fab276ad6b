/*
 * Checks how a collider is flattened onto a field's ground plane and which grid cells it newly
 * touches. The footprint tests compare centres, extents and overlaps with numbers worked by hand.
 * The contacts test moves one box over a small grid, and the order of its Touch and Release calls
 * matters because the contacts remember what the box already covers.
 */
#include "game/fields/CellFootprint.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/fields/FieldCellContacts.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(CellFootprint, ATurnedBoxTouchesTheCellsUnderItsOwnShapeOnly) {
    // A 4 x 1 bar turned 45 degrees about the centre of cell (0, 0), cells 2 apart.
    const float h = 0.70710678f;
    // The last two arguments are half-axes, 2 m along the bar and 0.5 m across it. Measured across
    // the bar, cell (2, -2) lies 2.83 away, more than 0.5 for the bar plus 1.41 for the cell, so
    // it stays clear; cell (2, 0) lies 1.41 away and is touched.
    const CellFootprint bar = CellFootprint::Box({0, 0}, {2 * h, 2 * h}, {-0.5f * h, 0.5f * h});
    struct Case {
        Vector2 cell;
        bool touched;
    };
    for (const Case& c :
         {Case{{0, 0}, true}, Case{{2, 2}, true}, Case{{-2, -2}, true}, Case{{2, 0}, true},
          Case{{2, -2}, false}, Case{{-2, 2}, false}, Case{{4, 4}, false}, Case{{0, 3}, false}})
        EXPECT_EQ(bar.Overlaps(c.cell, 1), c.touched) << c.cell.x << " " << c.cell.y;
    // Its axis-aligned bounds would take the corners too.
    EXPECT_NEAR(bar.Extents().x, 2.5f * h, 1e-5f);
}

TEST(CellFootprint, ComesFromTheColliderInTheFieldsOwnFrame) {
    World world;
    GameObject& field = world.CreateObject("Field");
    field.transform().SetPosition({100, 0, 0});
    field.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& tool = world.CreateObject("Tool");
    tool.transform().SetPosition({100, 2, 10});
    auto& box = tool.AddComponent<BoxCollider>();
    box.SetSize({6, 2, 1});
    box.SetCenter({0, 0, 1});
    // Turned a quarter about y, the field's x runs along world -z and its z along world +x.
    const CellFootprint fromBox = CellFootprint::Of(box, field.transform());
    // The box's world centre is (100, 2, 11), so it lies 11 m down the field's negative x, and its
    // height drops out.
    EXPECT_NEAR(fromBox.center().x, -11, 1e-4f);
    EXPECT_NEAR(fromBox.center().y, 0, 1e-4f);
    EXPECT_NEAR(fromBox.Extents().x, 0.5f, 1e-4f);
    EXPECT_NEAR(fromBox.Extents().y, 3, 1e-4f);

    // A tilted box reaches further on the ground by its height.
    tool.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    // The tilt lays the box's 2 m height along world x, which is the field's z, so half of that
    // replaces the 3.
    EXPECT_NEAR(CellFootprint::Of(box, field.transform()).Extents().y, 1, 1e-4f);

    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({104, 0, 0});
    ball.AddComponent<SphereCollider>().SetRadius(1.5f);
    const CellFootprint fromBounds =
        CellFootprint::Of(*ball.GetComponent<SphereCollider>(), field.transform());
    EXPECT_NEAR(fromBounds.center().y, 4, 1e-4f);
    EXPECT_NEAR(fromBounds.Extents().x, 1.5f, 1e-4f);
}

TEST(FieldCellContacts, ACellHearsAnImplementOnceUntilItLeavesTheField) {
    World world;
    GameObject& field = world.CreateObject("Field");
    GameObject& tool = world.CreateObject("Tool");
    auto& box = tool.AddComponent<BoxCollider>();
    box.SetSize({1, 1, 3}); // one row, three columns of 2 m cells
    FieldCellContacts contacts;
    contacts.SetGrid({0, 0}, 2, 5, 5);
    auto touch = [&](Vector3 at) {
        tool.transform().SetPosition(at);
        return contacts.Touch(box, field.transform());
    };
    // An index is row times 5 plus column. The box spans z 2.5 to 5.5 and so reaches the cells
    // centred at 2, 4 and 6.
    EXPECT_EQ(touch({4, 0, 4}), (std::vector<int>{2 * 5 + 1, 2 * 5 + 2, 2 * 5 + 3}));
    EXPECT_TRUE(touch({4, 0, 4}).empty());
    EXPECT_EQ(touch({6, 0, 4}), (std::vector<int>{3 * 5 + 1, 3 * 5 + 2, 3 * 5 + 3}));
    // The box now spans z 4.5 to 7.5; columns 2 and 3 were already covered, which leaves column 4
    // as the new one.
    EXPECT_EQ(touch({6, 0, 6}), (std::vector<int>{3 * 5 + 4}));
    EXPECT_TRUE(touch({60, 0, 6}).empty()); // beyond the grid
    contacts.Release(box);
    EXPECT_EQ(contacts.trackedCount(), 0u);
    EXPECT_EQ(touch({0, 0, 0}), (std::vector<int>{0, 1}));
    contacts.Release(box);
    EXPECT_EQ(touch({0, 0, 0}), (std::vector<int>{0, 1}));
}

} // namespace
} // namespace furrow::testing
