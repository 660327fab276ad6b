#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace nrbf {

// The id, type name and member names that open a class record.
struct ClassInfo {
    std::int32_t objectId = 0;
    std::string name;
    std::vector<std::string> memberNames;

    bool operator==(const ClassInfo&) const = default;
};

} // namespace nrbf
