#include "game/fields/Field.h"

#include "game/fields/FieldCell.h"

namespace furrow {

FieldCell* Field::CellAt(std::size_t row, std::size_t column) const {
    if (row >= fieldCells.size() || column >= fieldCells[row].size()) return nullptr;
    return fieldCells[row][column];
}

} // namespace furrow
