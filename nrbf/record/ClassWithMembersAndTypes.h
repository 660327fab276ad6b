#pragma once
#include "nrbf/record/ClassInfo.h"
#include "nrbf/record/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace nrbf {

struct Record;

// A class of a user library; the member values follow it, interleaved with
// any BinaryLibrary records written in between.
struct ClassWithMembersAndTypes {
    ClassInfo classInfo;
    std::vector<TypeInfo> memberTypes;
    std::int32_t libraryId = 0;
    std::vector<Record> values;

    bool operator==(const ClassWithMembersAndTypes&) const = default;
};

} // namespace nrbf
