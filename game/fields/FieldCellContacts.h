#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace furrow {

class Collider;
class Transform;

// The cells of a field grid that implements standing over it cover, worked
// out from the grid's own geometry each physics step instead of a trigger
// per cell. A cell hears an implement once, when the implement reaches it,
// as it would hear a trigger's enter.
class FieldCellContacts {
public:
    // The grid in the field's frame: the centre of cell [0, 0] (x, z), the
    // edge of a cell, which is also the distance between centres, and the size.
    void SetGrid(Vector2 firstCell, float step, int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // The cells (row * columns + column, row by row) that the collider
    // covers now and did not cover when it last touched the grid.
    const std::vector<int>& Touch(const Collider& collider, const Transform& field);
    // The collider left the field: it enters every cell it reaches afresh.
    void Release(const Collider& collider);
    void Clear() { tracked_.clear(); }
    std::size_t trackedCount() const { return tracked_.size(); }

private:
    struct Tracked {
        const Collider* collider;
        std::shared_ptr<Object*> alive; // a destroyed collider's address may come back
        std::vector<int> cells;         // row by row
    };
    Tracked& Find(const Collider& collider);
    void Cover(const Collider& collider, const Transform& field, std::vector<int>& out) const;

    Vector2 first_;
    float step_ = 0;
    int rows_ = 0, columns_ = 0;
    std::vector<Tracked> tracked_;
    std::vector<int> covered_, entered_;
};

} // namespace furrow
