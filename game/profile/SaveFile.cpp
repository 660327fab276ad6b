/*
 * Reads, checks and writes the save file, keeping no state between calls. A read goes from bytes
 * to an object graph to a GameData record and stops at the first step that fails, with a message
 * for the caller. Check is applied to records on both ways, so a record that breaks its rules is
 * neither handed out nor written. A file that cannot be used can be renamed out of the way with
 * SetAside.
 */
#include "game/profile/SaveFile.h"

#include "engine/data/AtomicFile.h"
#include "game/profile/SaveFileCodec.h"
#include "game/profile/SaveLimits.h"
#include "nrbf/Reader.h"

#include <chrono>
#include <system_error>

namespace furrow {

namespace {

// One spelling for both list types, so that the templates below accept either.
template <class T> std::size_t Length(const std::vector<T>& list) { return list.size(); }
template <class T> std::size_t Length(const SaveList<T>& list) { return list.Size(); }

// A restore walks positions and rotations side by side.
template <class P, class R>
std::string CheckPair(const std::optional<P>& positions, const std::optional<R>& rotations,
                      const char* name) {
    // Both lists absent is fine, as is both empty; an empty string means no fault. Three positions
    // with two rotations are refused.
    if (positions.has_value() != rotations.has_value())
        return std::string(name) + " positions and rotations: one list is missing";
    // The rotations can be dereferenced here, since the test above returned unless both lists are
    // present or both absent.
    if (positions && Length(*positions) != Length(*rotations))
        return std::string(name) + " positions and rotations differ in length (" +
               std::to_string(Length(*positions)) + " and " + std::to_string(Length(*rotations)) + ")";
    return {};
}

template <class List>
std::string CheckCount(const std::optional<List>& list, std::size_t cap, const char* name) {
    // An absent list passes, and so does one of exactly cap entries.
    if (list && Length(*list) > cap)
        return std::to_string(Length(*list)) + " " + name + ", more than the " + std::to_string(cap) +
               " a save holds";
    return {};
}

// Fields come from the scene, so a save past their caps is not trimmed but refused.
std::string CheckFields(const std::optional<SaveList<FieldInformation>>& fields) {
    if (std::string fault = CheckCount(fields, SaveLimits::kMaxFields, "field records"); !fault.empty())
        return fault;
    // The cell cap covers all fields together: two fields of 300 cells count as 600. Fields whose
    // grid is not built add nothing.
    std::size_t cells = 0;
    // The conditional yields a vector by value, which the loop keeps alive; absent fields give an
    // empty one.
    for (const FieldInformation& field : fields ? fields->Items() : std::vector<FieldInformation>{}) {
        if (field.fieldName.size() > SaveLimits::kMaxNameBytes)
            return "a field name of " + std::to_string(field.fieldName.size()) + " bytes";
        if (field.cells) cells += field.cells->Cells().size();
    }
    if (cells > SaveLimits::kMaxFieldCells)
        return std::to_string(cells) + " field cells, more than the " +
               std::to_string(SaveLimits::kMaxFieldCells) + " a save holds";
    return {};
}

} // namespace

// Returns the first fault found, or an empty string. Each text must read well after both "save
// file: " and "a save with", as the callers put it there. Vehicles and trailers are required
// because PlayerData::Take dereferences them untested.
std::string SaveFile::Check(const GameData& data) {
    if (!data.cars) return "no vehicle records";
    if (!data.trailers) return "no trailer records";
    if (data.paddockPigsCount < 0 || data.paddockPigsCount > SaveLimits::kMaxPigs)
        return std::string("paddockPigsCount ") + std::to_string(data.paddockPigsCount) + " is out of range";
    // The checks all run while the list is built; the loop then picks the first fault in this
    // order.
    for (std::string fault :
         {CheckCount(data.cars, SaveLimits::kMaxVehicles, "vehicle records"),
          CheckCount(data.trailers, SaveLimits::kMaxVehicles, "trailer records"),
          CheckCount(data.carPositions, SaveLimits::kMaxVehicles, "vehicle positions"),
          CheckCount(data.fogOfWar, SaveLimits::kMaxFogCells, "map fog cells"), CheckFields(data.fields)})
        if (!fault.empty()) return fault;
    // The vehicle rotations have no cap of their own: equal length with the capped positions
    // bounds them.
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

// Both steps take their limits from SaveLimits, one for the size of the file and one set for the
// parser.
nrbf::Result<nrbf::ObjectGraph> SaveFile::ReadGraph(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!AtomicFile::ReadAll(file, bytes, &error, SaveLimits::MaxFileBytes())) return nrbf::Error{error};
    nrbf::Result<nrbf::ObjectGraph> graph = nrbf::Reader(SaveLimits::Reader()).Read(bytes);
    if (!graph) return nrbf::Error{file.string() + ": save file: " + graph.Failure().message};
    return graph;
}

nrbf::Result<GameData> SaveFile::FromGraph(const std::filesystem::path& file,
                                           const nrbf::ObjectGraph& graph) {
    nrbf::Result<GameData> data = SaveFileCodec::FromGraph(graph);
    if (!data) return nrbf::Error{file.string() + ": " + data.Failure().message};
    // A graph can decode and still break the rules, for example with no vehicle list. The path
    // serves only the messages.
    if (std::string fault = Check(data.Value()); !fault.empty())
        return nrbf::Error{file.string() + ": save file: " + fault};
    return data;
}

bool SaveFile::Write(const std::filesystem::path& file, const GameData& data, std::string& error) {
    // Only what the reader takes back: a file it refused would lose the farm.
    if (std::string fault = Check(data); !fault.empty()) {
        error = "a save with " + fault + " would not read back";
        return false;
    }
    // Reached only with a record that passed Check, so a refused one leaves the file on disk
    // untouched.
    return AtomicFile::Write(file, SaveFileCodec::Encode(data), &error);
}

bool SaveFile::SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                        std::string& error) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path base = file;
    // += extends the file name itself, where /= would add a folder level. At clock second 1000,
    // farm.dat becomes farm.dat.damaged-1000, then farm.dat.damaged-1000-1 if that name is taken.
    base += ".damaged-";
    base += std::to_string(now);
    std::error_code ec;
    movedTo = base;
    // A free name is needed because a rename may replace an existing file, and with it an earlier
    // damaged save. If the lookup fails, exists returns false and the loop ends.
    for (int n = 1; std::filesystem::exists(movedTo, ec); ++n) {
        movedTo = base;
        movedTo += '-' + std::to_string(n);
    }
    // Sets ec afresh, so an error left by the lookup does not count as a failed move.
    std::filesystem::rename(file, movedTo, ec);
    if (ec) {
        error = "cannot move " + file.string() + " to " + movedTo.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace furrow
