#pragma once
#include "game/profile/FieldCellInformation.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace furrow {

// The cells of a field as one rectangular [rows, columns] block, row-major,
// the way the save file stores them (not as an array of rows).
class FieldCellGrid {
public:
    FieldCellGrid() = default;
    FieldCellGrid(std::int32_t rows, std::int32_t columns) : rows_(rows), columns_(columns) {
        if (rows < 0 || columns < 0) throw std::invalid_argument("FieldCellGrid: negative size");
        cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    }

    std::int32_t Rows() const { return rows_; }
    std::int32_t Columns() const { return columns_; }

    // Precondition: 0 <= row < Rows(), 0 <= column < Columns().
    FieldCellInformation& At(std::int32_t row, std::int32_t column) { return cells_[Index(row, column)]; }
    const FieldCellInformation& At(std::int32_t row, std::int32_t column) const {
        return cells_[Index(row, column)];
    }

    std::vector<FieldCellInformation>& Cells() { return cells_; }
    const std::vector<FieldCellInformation>& Cells() const { return cells_; }

    bool operator==(const FieldCellGrid&) const = default;

private:
    std::size_t Index(std::int32_t row, std::int32_t column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }

    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::vector<FieldCellInformation> cells_;
};

} // namespace furrow
