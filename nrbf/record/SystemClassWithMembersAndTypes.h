#pragma once
#include "nrbf/record/ClassInfo.h"
#include "nrbf/record/TypeInfo.h"

#include <vector>

namespace nrbf {

struct Record;

// A class of the system library.
struct SystemClassWithMembersAndTypes {
    ClassInfo classInfo;
    std::vector<TypeInfo> memberTypes;
    std::vector<Record> values;

    bool operator==(const SystemClassWithMembersAndTypes&) const = default;
};

} // namespace nrbf
