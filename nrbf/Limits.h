#pragma once
#include <cstddef>

namespace nrbf {

// Caps the reader holds a stream to, on top of the bytes it actually has.
// The defaults leave room for any save the game writes (well under a
// thousandth of each) while bounding memory to a few hundred MB in the worst
// case; tools and the fuzzer pass tighter ones.
struct Limits {
    // Records with an id: objects, strings, arrays and libraries.
    std::size_t maxObjects = 1u << 20;
    // Bytes of one string (names, values, decimals).
    std::size_t maxStringBytes = 1u << 24;
    // Items of one array, counting every slot a null run stands for.
    std::size_t maxArrayLength = 1u << 22;
    // Items of all arrays together; a null run costs nothing on the wire but
    // one slot each in the graph.
    std::size_t maxTotalArrayItems = 1u << 22;
    // Members of one class.
    std::size_t maxMembers = 1u << 12;
    // Records nested inside one another (values and items written inline).
    std::size_t maxDepth = 64;
    // Dimensions of one array.
    std::size_t maxRank = 32;
};

} // namespace nrbf
