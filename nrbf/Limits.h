#pragma once
#include <cstddef>

namespace nrbf {

// Caps the reader holds a stream to, on top of the bytes it actually has.
// The defaults leave room for a hundred times the largest save the game
// writes while keeping the memory of a hostile stream under about 200 MB;
// tools and the fuzzer pass tighter ones.
struct Limits {
    // Records with an id: objects, strings, arrays and libraries.
    std::size_t maxObjects = 1u << 20;
    // Bytes of one string (names, values, decimals).
    std::size_t maxStringBytes = 1u << 24;
    // Items of one array, counting every slot a null run stands for.
    std::size_t maxArrayLength = 1u << 20;
    // Member values and array items of the whole stream, again counting every
    // slot of a null run: a null run or a one-byte value costs little on the
    // wire but a record and a graph value in memory.
    std::size_t maxValues = 1u << 20;
    // Members of one class.
    std::size_t maxMembers = 1u << 12;
    // Records nested inside one another (values and items written inline).
    std::size_t maxDepth = 64;
    // Dimensions of one array.
    std::size_t maxRank = 32;
};

} // namespace nrbf
