#pragma once
#include <cstdint>
#include <string>

namespace nrbf {

struct BinaryObjectString {
    std::int32_t objectId = 0;
    std::string value; // UTF-8 bytes as written

    bool operator==(const BinaryObjectString&) const = default;
};

} // namespace nrbf
