#pragma once
#include <cstdint>

namespace nrbf {

// Index of an object in its ObjectGraph.
struct NodeRef {
    std::uint32_t index = 0;

    bool operator==(const NodeRef&) const = default;
};

} // namespace nrbf
