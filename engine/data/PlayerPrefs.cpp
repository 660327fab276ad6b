/*
 * Keeps named integers in memory behind one mutex and stores them as a checksummed JSON document
 * in the data folder. Changes only touch the map and raise a dirty flag; the disk is written by
 * Save, which first copies a good main file to the backup and then replaces the main one. Load
 * parses the main file, falls back to the backup, and ends up empty when neither is usable. It
 * discards unsaved changes, so it belongs before the first of them. Both hold the mutex during
 * their file work, so other calls wait for them.
 */
#include "engine/data/PlayerPrefs.h"

#include "engine/data/AtomicFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace furrow {

namespace {

using Values = std::map<std::string, int>;
using Json = nlohmann::json;

struct PrefsState {
    std::mutex mutex;
    Values values;
    // Save does nothing while this is false, so whatever changes values must set it.
    bool dirty = false;
    bool failing = false; // the last save failed, and that was logged
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320), so a file can
// be checked with everyday tools.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    // Entry i is what eight shift steps make of byte i, which lets Crc32 take a whole byte per
    // lookup. For i = 128, seven shifts bring the bit down to 1 and the eighth gives 0xEDB88320.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// The register starts with all bits set and is inverted at the end: empty text gives 0,
// "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::string_view text) {
    static constexpr auto table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : text)
        c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The checksummed form of the values: compact, keys in byte order. Invalid
// UTF-8 in a key is replaced rather than thrown on.
std::string CanonicalText(const Json& values) {
    return values.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Serialize(const Values& values) {
    // Made an object explicitly so that an empty map is written as {}; a null would be refused by
    // Parse.
    Json object = Json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    // The checksum covers the compact text of the values, not the indented text written here.
    // Parse dumps the values compactly again before comparing, so whitespace in the file does not
    // matter.
    Json document = {
        {"version", PlayerPrefs::kVersion}, {"crc32", Crc32(CanonicalText(object))}, {"values", object}};
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Unsigned has to be tested first, since is_number_integer is true for it as well and a huge value
// would wrap in the signed branch. 2147483647 passes; 2147483648, 3.0 and true give nullopt.
std::optional<int> AsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    return std::nullopt;
}

// The values of a prefs file, or nullopt with the reason it is unusable.
std::optional<Values> Parse(const std::vector<std::uint8_t>& bytes, std::string& why) {
    auto reject = [&why](std::string reason) -> std::optional<Values> {
        why = std::move(reason);
        return std::nullopt;
    };
    // The final false turns exceptions off; a syntax error yields a discarded value instead.
    Json document = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded()) return reject("not valid JSON");
    if (!document.is_object()) return reject("not a JSON object");
    auto version = document.find("version");
    // A version that is no int becomes nullopt, which compares unequal and is refused too.
    if (version == document.end() || AsInt(*version) != PlayerPrefs::kVersion)
        return reject("missing or unknown version");
    auto values = document.find("values");
    if (values == document.end() || !values->is_object()) return reject("no values object");
    auto crc = document.find("crc32");
    if (crc == document.end() || !crc->is_number_unsigned()) return reject("no checksum");
    // Compared in 64 bits, so an oversized number in the file is not cut down to a matching one.
    if (crc->get<std::uint64_t>() != Crc32(CanonicalText(*values))) return reject("checksum mismatch");
    Values out;
    for (const auto& [key, value] : values->items()) {
        // One bad value refuses the whole file, so callers never get a partial set.
        auto v = AsInt(value);
        // The key is the file's: escaped, so that it cannot split or colour a log line.
        if (!v)
            return reject("value of " + Json(key).dump(-1, ' ', true, Json::error_handler_t::replace) +
                          " is not an int");
        out.emplace(key, *v);
    }
    return out;
}

// values is filled only for Good, problem only for Unreadable and Damaged. Those two stay apart
// because Usable renames a damaged file but leaves an unreadable one in place.
struct PrefsFile {
    enum class Status { Missing, Unreadable, Damaged, Good } status;
    Values values;
    std::string problem;
};

PrefsFile ReadPrefsFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {PrefsFile::Status::Missing, {}, {}};
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A file over the size cap counts as Unreadable, so it is not moved aside.
    if (!AtomicFile::ReadAll(path, bytes, &error, PlayerPrefs::kMaxFileBytes))
        return {PrefsFile::Status::Unreadable, {}, error};
    std::string why;
    if (auto values = Parse(bytes, why)) return {PrefsFile::Status::Good, std::move(*values), {}};
    return {PrefsFile::Status::Damaged, {}, why};
}

// Keeps a damaged file for a later look instead of overwriting it on the
// next save.
void SetAside(const std::filesystem::path& path, const std::string& problem) {
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::filesystem::path base = path;
    base += ".damaged-" + std::to_string(now.count());
    std::filesystem::path aside = base;
    std::error_code ec;
    // Finds a free name, as rename would replace an existing file: at second 100 it tries
    // .damaged-100, then .damaged-100-2, then .damaged-100-3.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = base;
        aside += '-';
        aside += std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Warning("preferences file " + path.string() + " is damaged (" + problem +
                     ") and could not be moved aside: " + ec.message());
    } else {
        Log::Warning("preferences file " + path.string() + " is damaged (" + problem + "); kept as " +
                     aside.string());
    }
}

// Logs what is wrong with a file that is not usable; true when it is good.
bool Usable(const PrefsFile& file, const std::filesystem::path& path) {
    switch (file.status) {
    case PrefsFile::Status::Good:
        return true;
    case PrefsFile::Status::Damaged:
        SetAside(path, file.problem);
        break;
    case PrefsFile::Status::Unreadable:
        Log::Warning("cannot read preferences: " + file.problem);
        break;
    case PrefsFile::Status::Missing:
        break;
    }
    return false;
}

} // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.contains(key);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    // The default is only returned, not stored, so HasKey stays false for the key.
    return it == s.values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // try_emplace leaves an existing entry alone. Setting 5 over 5 returns without raising the
    // flag and so causes no write; a new key or a different value goes on to raise it.
    auto [it, inserted] = s.values.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    s.dirty = true;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.values.erase(key) > 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::IsDirty() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.dirty;
}

// Clears memory only; the files on disk stay as they are.
void PlayerPrefs::ResetClassState() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.dirty = false;
    s.failing = false;
}

bool PlayerPrefs::Save() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.dirty) return true;
    std::filesystem::path folder = DataFolder::Path();
    std::filesystem::path main = folder / kFileName;
    std::string error;

    // Only a good file becomes the backup: a damaged one must not push out
    // the last good copy.
    std::vector<std::uint8_t> previous;
    std::string why;
    // The read error is dropped because a missing main file is normal on a first save. The backup
    // then stays as it was.
    if (AtomicFile::ReadAll(main, previous, nullptr, kMaxFileBytes) && Parse(previous, why)) {
        // Has to precede the write to main, which replaces the old content. A failed backup does
        // not stop the save.
        if (!AtomicFile::Write(folder / kBackupFileName, previous, &error) && !s.failing)
            Log::Warning("cannot keep a backup of the preferences: " + error);
    }
    if (!AtomicFile::Write(main, Serialize(s.values), &error)) {
        // Said once: a full disk stays full for a while, and every try would say it again.
        if (!s.failing)
            Log::Error("cannot save preferences: " + error + "; trying again later");
        else
            Log::Debug("still cannot save preferences: " + error);
        // The dirty flag stays set on this path, so the next Save tries again.
        s.failing = true;
        return false;
    }
    if (s.failing) Log::Info("preferences saved again");
    s.failing = false;
    s.dirty = false;
    return true;
}

void PlayerPrefs::Load() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Cleared before reading, so a load that finds nothing usable leaves no old values behind.
    s.values.clear();
    s.dirty = false;
    std::filesystem::path folder = DataFolder::Path();
    std::filesystem::path mainPath = folder / kFileName;
    std::filesystem::path backupPath = folder / kBackupFileName;

    PrefsFile main = ReadPrefsFile(mainPath);
    if (Usable(main, mainPath)) {
        // The dirty flag stays false, as memory now matches the main file.
        s.values = std::move(main.values);
        return;
    }
    PrefsFile backup = ReadPrefsFile(backupPath);
    if (Usable(backup, backupPath)) {
        Log::Warning("preferences restored from " + backupPath.string());
        s.values = std::move(backup.values);
        // The main file is missing or bad: the next save rewrites it.
        s.dirty = true;
        return;
    }
    // Silent when both files are missing. The dirty flag is still false here, so Save writes
    // nothing until a value changes.
    if (main.status != PrefsFile::Status::Missing || backup.status != PrefsFile::Status::Missing)
        Log::Warning("no usable preferences file; starting with empty preferences");
}

} // namespace furrow
