#pragma once
#include <cstddef>

namespace nrbf {

// Caps the reader holds a stream to, on top of the bytes it actually has.
// maxMemoryBytes is the promise: whatever the stream, the records and the
// graph the reader builds from it stay within it (besides the input itself).
// The counts below bound the shape; the save file passes caps derived from
// what the game writes, and the fuzzer tighter ones.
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
    // What the records and the graph of the stream may take in memory, as
    // the reader reckons it (see MemoryCost): a few bytes on the wire can
    // stand for a few hundred in memory, so the counts alone do not bound it.
    std::size_t maxMemoryBytes = 128u << 20;
    // Bytes after MessageEnd. A stream written whole has none; some writers
    // leave the stale end of an older, longer stream behind.
    std::size_t maxBytesAfterEnd = 0;
};

} // namespace nrbf
