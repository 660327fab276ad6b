/*
 * Opens the stream with the root object's id and the format version, 1.0 by default.
 */
#pragma once
#include <cstdint>

namespace nrbf {

struct SerializationHeader {
    std::int32_t rootId = 1;
    std::int32_t headerId = -1;
    std::int32_t majorVersion = 1;
    std::int32_t minorVersion = 0;

    bool operator==(const SerializationHeader&) const = default;
};

} // namespace nrbf
