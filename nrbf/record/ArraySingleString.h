#pragma once
#include <cstdint>
#include <vector>

namespace nrbf {

struct Record;

// A zero-based string[]; length counts every slot a null run stands for.
struct ArraySingleString {
    std::int32_t objectId = 0;
    std::int32_t length = 0;
    std::vector<Record> items;

    bool operator==(const ArraySingleString&) const = default;
};

} // namespace nrbf
