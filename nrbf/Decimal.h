#pragma once
#include <string>

namespace nrbf {

// A decimal travels as its invariant-culture text ("745.01"); the text is kept
// as written so that it re-encodes exactly.
struct Decimal {
    std::string text;

    bool operator==(const Decimal&) const = default;
};

} // namespace nrbf
