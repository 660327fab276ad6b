#pragma once
#include <cstdint>
#include <vector>

namespace nrbf {

struct Record;

// A zero-based object[]; length counts every slot a null run stands for.
struct ArraySingleObject {
    std::int32_t objectId = 0;
    std::int32_t length = 0;
    std::vector<Record> items;

    bool operator==(const ArraySingleObject&) const = default;
};

} // namespace nrbf
