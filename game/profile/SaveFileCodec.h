#pragma once
#include "game/profile/GameData.h"
#include "nrbf/ObjectGraph.h"
#include "nrbf/Result.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace furrow {

// The save file: a GameData as the platform's binary serialiser writes it.
// Class and member names, member order and types follow the save format;
// lists are the system library's generic list with _items, _size, _version.
class SaveFileCodec {
public:
    // The game's code library, as every class record of the file names it.
    static constexpr std::string_view kLibrary =
        "Furrow, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::vector<std::uint8_t> Encode(const GameData& data);
    // A fresh GameData, or why the bytes are not a save file: a damaged
    // stream, or a graph whose types, members or values are not exactly those
    // of the format (the message names the path, e.g. "fields._items[0].type").
    static nrbf::Result<GameData> Decode(std::span<const std::uint8_t> bytes);

    // The same mapping one level down, between GameData and its object graph.
    static nrbf::ObjectGraph ToGraph(const GameData& data);
    static nrbf::Result<GameData> FromGraph(const nrbf::ObjectGraph& graph);
};

} // namespace furrow
