#pragma once
#include "game/profile/GameData.h"
#include "nrbf/ObjectGraph.h"
#include "nrbf/Result.h"

#include <filesystem>
#include <string>

namespace furrow {

// The save file on disk. A file is read and checked as a whole before the
// game takes anything from it, written so that a crash or a full disk leaves
// the previous file in place, and moved aside when it cannot be used, so that
// the next save does not replace the only copy of a farm.
class SaveFile {
public:
    // A GameData the profile can take as it is, or why the file is not one:
    // unreadable, damaged, foreign, or lacking what the profile relies on.
    static nrbf::Result<GameData> Read(const std::filesystem::path& file);
    // The two halves of Read: the stream's objects, then the GameData in them.
    static nrbf::Result<nrbf::ObjectGraph> ReadGraph(const std::filesystem::path& file);
    static nrbf::Result<GameData> FromGraph(const std::filesystem::path& file,
                                            const nrbf::ObjectGraph& graph);

    static bool Write(const std::filesystem::path& file, const GameData& data, std::string& error);
    // Whether a free ride saved a farm into it: every free-ride save places
    // the vehicles, a save of the progress alone does not.
    static bool HoldsFarm(const GameData& data) { return data.carPositions.has_value(); }
    // Renames the file to <file>.damaged-<unix time> (with a number added
    // when that name is taken) and says where it went.
    static bool SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                         std::string& error);

private:
    static std::string Check(const GameData& data);
};

} // namespace furrow
