/*
 * Stands for one null value and carries no data.
 */
#pragma once

namespace nrbf {

struct ObjectNull {
    bool operator==(const ObjectNull&) const = default;
};

} // namespace nrbf
