/*
 * Saves, loads and damages preference files in a temporary folder, then checks what PlayerPrefs
 * holds in memory, what it logs and which files remain. Save writes the values to the main file
 * and keeps the former one as backup; Load falls back to that backup and moves a damaged file
 * aside. Many tests first write two generations, so the gold tells its source: 2 came from the
 * main file, 1 from the backup. Reading the log drains it, so a check sees just the lines since
 * the previous one.
 */
#include "engine/data/PlayerPrefs.h"

#include "engine/data/AtomicFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace furrow::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;

const std::string kMain = PlayerPrefs::kFileName;
const std::string kBackup = PlayerPrefs::kBackupFileName;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The override comes first so that PlayerPrefs works in the temp folder from the start.
    // SetEcho(false) has to follow the log reset, which turns echo on again.
    void SetUp() override {
        DataFolder::SetOverride(temp_.path());
        PlayerPrefs::ResetClassState();
        Log::ResetClassState();
        Log::SetEcho(false);
    }
    void TearDown() override {
        // Clears the injected write failure even when a test stopped at a failed ASSERT, so it
        // cannot spill into the next test.
        AtomicFile::SetFailAfterBytes(std::nullopt);
        DataFolder::SetOverride({});
        PlayerPrefs::ResetClassState();
        Log::ResetClassState();
    }

    // Leaves prefs.json holding GoldCurrent=2 and prefs.json.bak holding 1.
    static void SaveTwoGenerations() {
        PlayerPrefs::SetInt("GoldCurrent", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("GoldCurrent", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
    }

    // Drops the values in memory and reads the files again, as a new start of the game would.
    // Unsaved changes are lost; the log is left alone.
    static void Reload() {
        PlayerPrefs::ResetClassState();
        PlayerPrefs::Load();
    }

    // Returns the texts of one level, oldest first. It drains the whole log, so lines of other
    // levels are lost and a second call for the same step finds nothing.
    static std::vector<std::string> Logged(LogLevel level) {
        std::vector<std::string> texts;
        for (auto& line : Log::TakeRecent())
            if (line.level == level) texts.push_back(std::move(line.text));
        return texts;
    }

    TempFolder temp_;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheDataFolder) {
    const std::map<std::string, int> values = {
        {"GoldCurrent", 1250},       {"Min", INT_MIN},        {"Max", INT_MAX}, {"Zero", 0}, {"", -7},
        {"quote\" back\\slash", 42}, {"Feld\xC3\xA4rger", 3},
    };
    for (const auto& [key, value] : values)
        PlayerPrefs::SetInt(key, value);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsDirty());

    PlayerPrefs::ResetClassState();
    EXPECT_FALSE(PlayerPrefs::HasKey("GoldCurrent"));
    PlayerPrefs::SetInt("Unsaved", 5);
    PlayerPrefs::Load();

    for (const auto& [key, value] : values) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The default 99 is none of the stored values, so a key that failed to load cannot pass
        // for "Zero".
        EXPECT_EQ(PlayerPrefs::GetInt(key, 99), value) << key;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved")) << "Load replaces what is in memory";
    EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", -3), -3);
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

TEST_F(PlayerPrefsTest, DirtyOnlyWhenSomethingChanged) {
    struct Step {
        const char* name;
        std::function<void()> action;
        bool dirty;
    };
    const Step steps[] = {
        {"fresh", [] {}, false},
        {"new key", [] { PlayerPrefs::SetInt("a", 1); }, true},
        {"saved", [] { PlayerPrefs::Save(); }, false},
        {"same value", [] { PlayerPrefs::SetInt("a", 1); }, false},
        {"new value", [] { PlayerPrefs::SetInt("a", 2); }, true},
        {"saved again", [] { PlayerPrefs::Save(); }, false},
        {"delete missing key", [] { PlayerPrefs::DeleteKey("b"); }, false},
        {"delete key", [] { PlayerPrefs::DeleteKey("a"); }, true},
        {"saved empty", [] { PlayerPrefs::Save(); }, false},
        {"delete all when empty", [] { PlayerPrefs::DeleteAll(); }, false},
        {"new key again", [] { PlayerPrefs::SetInt("c", 3); }, true},
        {"delete all", [] { PlayerPrefs::DeleteAll(); }, true},
    };
    // The steps share one store and depend on their order. "same value" stays clean because "a" is
    // already 1, and "delete all when empty" stays clean because the last key was deleted and
    // saved just before.
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(PlayerPrefs::IsDirty(), step.dirty) << step.name;
    }
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
    for (const char* key : {"a", "b", "c"})
        PlayerPrefs::SetInt(key, 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("b");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, SaveKeepsThePreviousGoodFileAsBackup) {
    SaveTwoGenerations();
    EXPECT_THAT(temp_.Names(), ElementsAre(kMain, kBackup));

    std::filesystem::remove(temp_ / kMain);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1);
    EXPECT_THAT(Logged(LogLevel::Warning), Contains(HasSubstr("restored from")));
    EXPECT_TRUE(PlayerPrefs::IsDirty()) << "the main file must be written again";

    // This puts a main file back, so the second Reload finds it and has nothing to warn about.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1);
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

TEST_F(PlayerPrefsTest, DamagedFileNeverPushesOutTheGoodBackup) {
    SaveTwoGenerations();
    temp_.Write(kMain, "{ broken");
    // Resets without loading, so Save meets a broken main file that no Load has moved away. Had
    // Save turned it into the backup, the last Reload would find no usable file and the gold would
    // be 0.
    PlayerPrefs::ResetClassState();
    PlayerPrefs::SetInt("GoldCurrent", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    std::filesystem::remove(temp_ / kMain);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1);
}

TEST_F(PlayerPrefsTest, FailedSaveLogsAnErrorAndKeepsTheOldFiles) {
    SaveTwoGenerations();
    PlayerPrefs::SetInt("GoldCurrent", 3);
    // Breaks the write off after 10 bytes, part way into the new content, when both old files must
    // still be intact.
    AtomicFile::SetFailAfterBytes(10);

    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr("cannot save preferences")));
    EXPECT_THAT(temp_.Names(), ElementsAre(kMain, kBackup));
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 3) << "memory keeps the unsaved value";

    AtomicFile::SetFailAfterBytes(std::nullopt);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 3);
    // After the retry the main file holds 3 and the backup 2, so removing the main file brings the
    // backup into view.
    std::filesystem::remove(temp_ / kMain);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 2) << "the backup is the file the failed save left";
}

TEST_F(PlayerPrefsTest, FileWithAStandardCrcLoads) {
    // Checksum of {"GoldCurrent":120,"Level":3} as zlib computes it.
    temp_.Write(kMain, R"({"version": 1, "crc32": 84176466, "values": {"Level": 3, "GoldCurrent": 120}})");
    // The file has spaces and lists Level first, while the checksum covers the compact text with
    // sorted keys. It therefore has to be computed from the parsed values, not from the bytes in
    // the file.
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 120);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

TEST_F(PlayerPrefsTest, NoFilesStartEmptyWithoutWarnings) {
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("GoldCurrent"));
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

TEST_F(PlayerPrefsTest, AHugeFileIsNotReadAndTheBackupIsUsed) {
    SaveTwoGenerations();
    // 300 MB without filling a disk: a sparse file.
    std::filesystem::resize_file(temp_ / kMain, 300u << 20);
    // 300u << 20 is 314572800 bytes, far beyond the limit of 1048576 named in the warning.
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1);
    EXPECT_THAT(Logged(LogLevel::Warning), Contains(HasSubstr("more than the 1048576 it may have")));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1);
}

TEST_F(PlayerPrefsTest, UnreadableFileFallsBackAndSaveFailsWithoutThrowing) {
    SaveTwoGenerations();
    std::filesystem::remove(temp_ / kMain);
    // A directory under the file's name makes reading fail even for a root user, whom permission
    // bits would not stop. It is a read error and not damage, so nothing is moved aside.
    std::filesystem::create_directory(temp_ / kMain);

    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1);
    EXPECT_THAT(Logged(LogLevel::Warning), Contains(HasSubstr("cannot read preferences")));
    EXPECT_TRUE(std::filesystem::is_directory(temp_ / kMain)) << "an unreadable file is left where it is";

    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr("cannot save preferences")));
}

// A damaged file: what is done to the two files after SaveTwoGenerations(),
// what Load() ends up with, and which files it must have moved aside.
struct Damage {
    const char* name;
    std::function<void(const TempFolder&)> apply;
    // Gold expected after Load: 1 when the backup stood in, nullopt when neither file was usable
    // and the store starts empty.
    std::optional<int> gold;
    // The test reads these files before Load runs, so each one must exist once apply has returned.
    std::vector<std::string> setAside;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Changes the first match only. The assertion keeps a case from passing on an undamaged file if
// the saved format changes; it is fatal, so it needs a function returning void.
void Replace(const TempFolder& folder, const std::string& name, const std::string& from,
             const std::string& to) {
    std::string text = folder.Read(name);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << text;
    folder.Write(name, text.replace(at, from.size(), to));
}

void Truncate(const TempFolder& folder, const std::string& name) {
    std::string text = folder.Read(name);
    folder.Write(name, text.substr(0, text.size() / 2));
}

// Wraps the values text unchanged: WithCrc("{}", 5) gives {"version": 1, "crc32": 5, "values":
// {}}. The caller supplies the checksum as a number, so the result does not depend on the engine's
// own calculation.
std::string WithCrc(const std::string& values, std::uint32_t crc, int version = 1) {
    return R"({"version": )" + std::to_string(version) + R"(, "crc32": )" + std::to_string(crc) +
           R"(, "values": )" + values + "}";
}

// "value changed" and the key case leave valid JSON, so it takes the checksum to notice them.
// "checksum changed" puts a 1 before the stored number, turning 84176466, say, into 184176466. In
// "value beyond int", 4294967296 is 2 to the power of 32, which would become 0 if cut to 32 bits.
const Damage kDamages[] = {
    {"garbage", [](auto& f) { f.Write(kMain, "not json at all"); }, 1, {kMain}},
    {"empty", [](auto& f) { f.Write(kMain, ""); }, 1, {kMain}},
    {"truncated", [](auto& f) { Truncate(f, kMain); }, 1, {kMain}},
    {"value changed",
     [](auto& f) { Replace(f, kMain, R"("GoldCurrent": 2)", R"("GoldCurrent": 3)"); },
     1,
     {kMain}},
    {"bit flip in a key", [](auto& f) { Replace(f, kMain, "GoldCurrent", "goldCurrent"); }, 1, {kMain}},
    {"checksum changed", [](auto& f) { Replace(f, kMain, R"("crc32": )", R"("crc32": 1)"); }, 1, {kMain}},
    // The rest carry a correct checksum, so only the type checks can catch them.
    {"string value",
     [](auto& f) { f.Write(kMain, WithCrc(R"({"GoldCurrent":"120"})", 2286114199u)); },
     1,
     {kMain}},
    {"fraction value",
     [](auto& f) { f.Write(kMain, WithCrc(R"({"GoldCurrent":1.5})", 2092709822u)); },
     1,
     {kMain}},
    {"null value",
     [](auto& f) { f.Write(kMain, WithCrc(R"({"GoldCurrent":null})", 1189619238u)); },
     1,
     {kMain}},
    {"value beyond int",
     [](auto& f) { f.Write(kMain, WithCrc(R"({"GoldCurrent":4294967296})", 3058553655u)); },
     1,
     {kMain}},
    {"unknown version",
     [](auto& f) { f.Write(kMain, WithCrc(R"({"GoldCurrent":120})", 351771119u, 2)); },
     1,
     {kMain}},
    {"values not an object",
     [](auto& f) { f.Write(kMain, R"({"version": 1, "crc32": 0, "values": []})"); },
     1,
     {kMain}},
    {"both damaged",
     [](auto& f) {
         f.Write(kMain, "not json at all");
         Truncate(f, kBackup);
     },
     std::nullopt,
     {kMain, kBackup}},
    {"main missing, backup damaged",
     [](auto& f) {
         // Only the backup is listed for this case, as a missing main file leaves nothing to move
         // aside.
         std::filesystem::remove(f / kMain);
         Truncate(f, kBackup);
     },
     std::nullopt,
     {kBackup}},
};

class PlayerPrefsDamageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PlayerPrefsDamageTest, DamagedFilesAreSetAsideAndTheBackupUsed) {
    const Damage& damage = GetParam();
    SaveTwoGenerations();
    damage.apply(temp_);
    std::map<std::string, std::string> damaged;
    // The bytes are kept now because Load will move the files away from these names.
    for (const auto& name : damage.setAside)
        damaged[name] = temp_.Read(name);
    Log::TakeRecent();
    using std::chrono::seconds;
    // Counts whole seconds like the stamp in the file name, so a file set aside within the same
    // second as before or after still passes both comparisons.
    auto now = [] {
        return std::chrono::duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch());
    };
    const seconds before = now();

    Reload();
    const seconds after = now();

    if (damage.gold) {
        EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent", -1), *damage.gold);
        EXPECT_TRUE(PlayerPrefs::IsDirty());
    } else {
        EXPECT_FALSE(PlayerPrefs::HasKey("GoldCurrent"));
        EXPECT_FALSE(PlayerPrefs::IsDirty());
    }
    auto warnings = Logged(LogLevel::Warning);
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(std::filesystem::exists(temp_ / name));
        EXPECT_THAT(warnings, Contains(HasSubstr((temp_ / name).string() + " is damaged")));
        std::string aside;
        // The prefix includes ".damaged-", so a search for prefs.json does not pick up the
        // backup's prefs.json.bak.damaged- file.
        for (const auto& entry : temp_.Names())
            if (entry.starts_with(name + ".damaged-")) aside = entry;
        ASSERT_THAT(aside, MatchesRegex(".*\\.damaged-[0-9]+")) << "moved aside under its time";
        EXPECT_EQ(temp_.Read(aside), bytes) << "kept exactly as found";
        // Takes the digits after the last dash: "prefs.json.damaged-1700000000" gives 1700000000.
        const seconds stamp(std::stoll(aside.substr(aside.rfind('-') + 1)));
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
    }
    if (!damage.gold) {
        EXPECT_THAT(warnings, Contains(HasSubstr("starting with empty preferences")));
    }
    EXPECT_THAT(temp_.Names(), Not(Contains(HasSubstr(".tmp"))));
}

// GoogleTest allows only letters, digits and underscores here, so "bit flip in a key" becomes
// bit_flip_in_a_key. Case names must still differ after that. The cast matters because isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Damages, PlayerPrefsDamageTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST_F(PlayerPrefsTest, SetAsideNamesNeverCollide) {
    // The rounds can easily fall within one second, when the time alone gives the same name three
    // times. A file that overwrote an earlier one would lower the count below 3.
    for (int round = 0; round < 3; ++round) {
        temp_.Write(kMain, "broken " + std::to_string(round));
        Reload();
    }
    int aside = 0;
    for (const auto& name : temp_.Names())
        aside += name.starts_with(kMain + ".damaged-");
    EXPECT_EQ(aside, 3);
}

TEST_F(PlayerPrefsTest, AKeyFromADamagedFileIsEscapedInTheWarning) {
    // A key that would split the log line and recolour a terminal.
    temp_.Write(kMain, WithCrc(R"({"A\nB\u001b[31m":"1"})", 2863418874u));
    Log::TakeRecent();
    Reload();
    const auto warnings = Logged(LogLevel::Warning);
    // In this raw string \n is a backslash and a letter, so it matches the escaped form only. The
    // loop then makes sure that no real line break or escape byte got through.
    EXPECT_THAT(warnings, Contains(HasSubstr(R"(value of "A\nB\u001b[31m" is not an int)")));
    for (const std::string& line : warnings)
        EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
}

} // namespace
} // namespace furrow::testing
