#pragma once
#include <cstddef>
#include <string>

namespace furrow {

// Integer settings and progress that survive between runs ("GoldCurrent",
// "MusicVolume"), kept in prefs.json in the data folder. Changes live in
// memory until Save(). The file carries a CRC-32 of its values, so a flipped
// bit is caught as well as a broken file; a damaged file is moved aside and
// the previous good one (prefs.json.bak) is used instead. Nothing here
// throws: the worst case is starting with empty preferences and a warning.
class PlayerPrefs {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kBackupFileName = "prefs.json.bak";
    // A few keys take a few hundred bytes; a larger file is not read at all.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the values when they changed since the last Load or Save. False
    // (with an error logged) when the file could not be written; the values
    // then stay in memory, still dirty, and the old file stays as it was.
    static bool Save();
    static bool IsDirty();
    // Replaces what is in memory with the file's content; called at start-up.
    static void Load();
    // Forgets everything in memory without touching the file (tests).
    static void ResetClassState();
};

} // namespace furrow
