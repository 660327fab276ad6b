#include "game/profile/SaveFile.h"

#include "engine/data/AtomicFile.h"
#include "game/profile/SaveFileCodec.h"
#include "nrbf/Reader.h"

#include <chrono>
#include <system_error>

namespace furrow {

namespace {

template <class T> std::size_t Length(const std::vector<T>& list) { return list.size(); }
template <class T> std::size_t Length(const SaveList<T>& list) { return list.Size(); }

// A restore walks positions and rotations side by side.
template <class P, class R>
std::string CheckPair(const std::optional<P>& positions, const std::optional<R>& rotations,
                      const char* name) {
    if (positions.has_value() != rotations.has_value())
        return std::string(name) + " positions and rotations: one list is missing";
    if (positions && Length(*positions) != Length(*rotations))
        return std::string(name) + " positions and rotations differ in length (" +
               std::to_string(Length(*positions)) + " and " + std::to_string(Length(*rotations)) + ")";
    return {};
}

// Far more pigs than a paddock ever holds: each one becomes a scene object.
constexpr std::int32_t kMaxPigs = 4096;

} // namespace

std::string SaveFile::Check(const GameData& data) {
    if (!data.cars) return "no vehicle records";
    if (!data.trailers) return "no trailer records";
    if (data.paddockPigsCount < 0 || data.paddockPigsCount > kMaxPigs)
        return std::string("paddockPigsCount ") + std::to_string(data.paddockPigsCount) + " is out of range";
    for (std::string fault : {CheckPair(data.carPositions, data.carRotations, "vehicle"),
                              CheckPair(data.hayPositions, data.hayRotations, "hay bale"),
                              CheckPair(data.cutGrassPositions, data.cutGrassRotations, "cut grass"),
                              CheckPair(data.feedPositions, data.feedRotations, "feed package")})
        if (!fault.empty()) return fault;
    return {};
}

nrbf::Result<GameData> SaveFile::Read(const std::filesystem::path& file) {
    nrbf::Result<nrbf::ObjectGraph> graph = ReadGraph(file);
    if (!graph) return graph.Failure();
    return FromGraph(file, graph.Value());
}

nrbf::Result<nrbf::ObjectGraph> SaveFile::ReadGraph(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!AtomicFile::ReadAll(file, bytes, &error)) return nrbf::Error{error};
    nrbf::Result<nrbf::ObjectGraph> graph = nrbf::Reader().Read(bytes);
    if (!graph) return nrbf::Error{file.string() + ": save file: " + graph.Failure().message};
    return graph;
}

nrbf::Result<GameData> SaveFile::FromGraph(const std::filesystem::path& file,
                                           const nrbf::ObjectGraph& graph) {
    nrbf::Result<GameData> data = SaveFileCodec::FromGraph(graph);
    if (!data) return nrbf::Error{file.string() + ": " + data.Failure().message};
    if (std::string fault = Check(data.Value()); !fault.empty())
        return nrbf::Error{file.string() + ": save file: " + fault};
    return data;
}

bool SaveFile::Write(const std::filesystem::path& file, const GameData& data, std::string& error) {
    return AtomicFile::Write(file, SaveFileCodec::Encode(data), &error);
}

bool SaveFile::SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                        std::string& error) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path base = file;
    base += ".damaged-";
    base += std::to_string(now);
    std::error_code ec;
    movedTo = base;
    for (int n = 1; std::filesystem::exists(movedTo, ec); ++n) {
        movedTo = base;
        movedTo += '-' + std::to_string(n);
    }
    std::filesystem::rename(file, movedTo, ec);
    if (ec) {
        error = "cannot move " + file.string() + " to " + movedTo.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace furrow
