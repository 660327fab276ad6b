#pragma once
#include "nrbf/ObjectGraph.h"

#include <nlohmann/json.hpp>

namespace furrow {

// A save file's objects as JSON, for reading a player's file by eye: every
// class instance as an object with "$type" and its members by name in file
// order, arrays as arrays (rectangular ones nested by dimension). An object
// met a second time is written as {"$ref": n}, n being its index in the graph.
class SaveFileDump {
public:
    static nlohmann::ordered_json ToJson(const nrbf::ObjectGraph& graph);
};

} // namespace furrow
