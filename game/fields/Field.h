#pragma once
#include "engine/core/GameObject.h"
#include "game/fields/FieldInformation.h"

#include <cstddef>
#include <vector>

namespace furrow {

class FieldCell;

// A farm field: its saved record and the grid of cells laid over it.
class Field : public Component {
public:
    FieldInformation fieldInfo;
    std::vector<std::vector<Ref<FieldCell>>> fieldCells; // [row][column]

    // The live cell at [row, column], or null outside the grid.
    FieldCell* CellAt(std::size_t row, std::size_t column) const;
};

} // namespace furrow
