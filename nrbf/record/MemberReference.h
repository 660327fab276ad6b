/*
 * Points by id to an object that has its own record.
 */
#pragma once
#include <cstdint>

namespace nrbf {

struct MemberReference {
    std::int32_t idRef = 0;

    bool operator==(const MemberReference&) const = default;
};

} // namespace nrbf
