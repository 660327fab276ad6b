#pragma once
#include "nrbf/ObjectGraph.h"
#include "nrbf/record/Record.h"

#include <cstdint>
#include <vector>

namespace nrbf {

// Encodes an object graph byte for byte as the platform's binary serialiser
// would (see GraphEncoder for the rules). A malformed graph is a programming
// error and throws std::invalid_argument.
class Writer {
public:
    static std::vector<std::uint8_t> Write(const ObjectGraph& graph);
    // Records as they are, for tools and tests of the wire format.
    static std::vector<std::uint8_t> WriteRecords(const std::vector<Record>& records);
};

} // namespace nrbf
