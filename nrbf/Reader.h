#pragma once
#include "nrbf/Limits.h"
#include "nrbf/ObjectGraph.h"
#include "nrbf/Result.h"
#include "nrbf/record/Record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace nrbf {

// Decodes a binary-serialised stream. Input is treated as hostile: nothing in
// it is trusted before it is checked against the bytes that remain and the
// limits, and every failure comes back as an Error; these calls never throw
// for bad input (only std::bad_alloc can escape, within the limits' bounds).
// Decoding stops at MessageEnd; bytes after it are refused unless the limits
// allow them.
class Reader {
public:
    explicit Reader(Limits limits = {}) : limits_(limits) {}

    Result<ObjectGraph> Read(std::span<const std::uint8_t> bytes) const;
    // The records as they appear, for tools and tests of the wire format.
    Result<std::vector<Record>> ReadRecords(std::span<const std::uint8_t> bytes) const;

private:
    Limits limits_;
};

} // namespace nrbf
