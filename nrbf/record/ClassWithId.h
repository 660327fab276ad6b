#pragma once
#include <cstdint>
#include <vector>

namespace nrbf {

struct Record;

// Another instance of a class already described by the record metadataId.
struct ClassWithId {
    std::int32_t objectId = 0;
    std::int32_t metadataId = 0;
    std::vector<Record> values;

    bool operator==(const ClassWithId&) const = default;
};

} // namespace nrbf
