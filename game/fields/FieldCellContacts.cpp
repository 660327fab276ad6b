/*
 * Works out which grid cells a collider has reached since it last touched the grid. Touch looks up
 * the collider's record, has Cover list the cells under it now, and returns those missing from the
 * previous list. The result is a shared buffer that the next Touch overwrites. Before SetGrid
 * there are no rows, so nothing is covered.
 */
#include "game/fields/FieldCellContacts.h"

#include "engine/physics/Collider.h"
#include "game/fields/CellFootprint.h"

#include <algorithm>
#include <cmath>

namespace furrow {

void FieldCellContacts::SetGrid(Vector2 firstCell, float step, int rows, int columns) {
    first_ = firstCell;
    step_ = step;
    // A step of zero or less empties the grid, which keeps Cover from dividing by it.
    rows_ = step > 0 ? std::max(rows, 0) : 0;
    columns_ = step > 0 ? std::max(columns, 0) : 0;
    tracked_.clear();
}

const std::vector<int>& FieldCellContacts::Touch(const Collider& collider, const Transform& field) {
    entered_.clear();
    Tracked& t = Find(collider);
    Cover(collider, field, covered_);
    // Both lists are in row order: what is new is what the old one lacks.
    std::set_difference(covered_.begin(), covered_.end(), t.cells.begin(), t.cells.end(),
                        std::back_inserter(entered_));
    // The full coverage is kept, not just the new cells, so a cell left and reached again counts
    // as new.
    t.cells.swap(covered_);
    return entered_;
}

void FieldCellContacts::Release(const Collider& collider) {
    std::erase_if(tracked_, [&](const Tracked& t) { return t.collider == &collider || !*t.alive; });
}

FieldCellContacts::Tracked& FieldCellContacts::Find(const Collider& collider) {
    std::erase_if(tracked_, [](const Tracked& t) { return !*t.alive; });
    for (Tracked& t : tracked_)
        if (t.collider == &collider) return t;
    return tracked_.emplace_back(Tracked{&collider, collider.liveness(), {}});
}

void FieldCellContacts::Cover(const Collider& collider, const Transform& field, std::vector<int>& out) const {
    out.clear();
    if (rows_ == 0 || columns_ == 0) return;
    const CellFootprint footprint = CellFootprint::Of(collider, field);
    const Vector2 reach = footprint.Extents();
    const Vector2 c = footprint.center() - first_;
    const float half = step_ * 0.5f;
    // With step 2, offset 5 and reach 1 this gives 1.5 to 3.5, so rows 1 to 4 are tested.
    const float lowX = (c.x - reach.x - half) / step_, highX = (c.x + reach.x + half) / step_;
    const float lowZ = (c.y - reach.y - half) / step_, highZ = (c.y + reach.y + half) / step_;
    if (!std::isfinite(lowX) || !std::isfinite(highX) || !std::isfinite(lowZ) || !std::isfinite(highZ))
        return;
    // Clamped while still a float, because casting an out-of-range value to int is undefined.
    auto clampRow = [](float v, int count) {
        return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(count)));
    };
    const int i0 = std::max(clampRow(std::floor(lowX), rows_), 0);
    const int i1 = std::min(clampRow(std::ceil(highX), rows_), rows_ - 1);
    const int j0 = std::max(clampRow(std::floor(lowZ), columns_), 0);
    const int j1 = std::min(clampRow(std::ceil(highZ), columns_), columns_ - 1);
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const Vector2 cell =
                first_ + Vector2{step_ * static_cast<float>(i), step_ * static_cast<float>(j)};
            // Pushed in ascending index order, which set_difference in Touch depends on.
            if (footprint.Overlaps(cell, half)) out.push_back(i * columns_ + j);
        }
    }
}

} // namespace furrow
