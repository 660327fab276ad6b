/*
 * Checks that a write replaces its target as a whole or leaves it as it was, and that reads report
 * their failures. The bytes go to a temporary beside the target, which is then renamed over it.
 * The tests work in a TempFolder and list its names, so a temporary left behind shows up.
 * SetFailAfterBytes makes a write fail as on a full disk once that many bytes are written.
 */
#include "engine/data/AtomicFile.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AtomicFileTest : public ::testing::Test {
protected:
    // The limit is static and would otherwise carry over into the writes of later tests.
    void TearDown() override { AtomicFile::SetFailAfterBytes(std::nullopt); }

    TempFolder temp_;
};

TEST_F(AtomicFileTest, WriteThenReadAllRoundTripsBinary) {
    // Larger than one read chunk, with every byte value in it.
    std::vector<std::uint8_t> bytes(200 * 1024);
    // 7 is odd, so i * 7 modulo 256 takes each byte value once in every 256 steps: 0, 7, 14 and so
    // on to 252, then 3.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(temp_ / "blob", bytes, &error)) << error;

    // Starts out filled, so that appending instead of replacing would be noticed.
    std::vector<std::uint8_t> read{1, 2, 3};
    ASSERT_TRUE(AtomicFile::ReadAll(temp_ / "blob", read, &error)) << error;
    EXPECT_EQ(read, bytes);
    EXPECT_THAT(temp_.Names(), ElementsAre("blob"));
}

TEST_F(AtomicFileTest, ReplacesTheTargetAndLeavesNoTemporary) {
    // The old text is the longer one, so a tail left over from it would show.
    temp_.Write("prefs", "old content that is longer than the new");
    ASSERT_TRUE(AtomicFile::Write(temp_ / "prefs", std::string_view("new")));
    EXPECT_EQ(temp_.Read("prefs"), "new");
    EXPECT_THAT(temp_.Names(), ElementsAre("prefs"));
}

TEST_F(AtomicFileTest, AnotherWritersTemporaryIsLeftAlone) {
    // What a second process, or a write killed half-way, has beside the target.
    temp_.Write("prefs.tmp-1-1", "another writer's bytes");
    ASSERT_TRUE(AtomicFile::Write(temp_ / "prefs", std::string_view("fresh")));
    ASSERT_TRUE(AtomicFile::Write(temp_ / "prefs", std::string_view("fresher")));
    EXPECT_EQ(temp_.Read("prefs"), "fresher");
    EXPECT_EQ(temp_.Read("prefs.tmp-1-1"), "another writer's bytes");
    EXPECT_THAT(temp_.Names(), ElementsAre("prefs", "prefs.tmp-1-1"));
}

TEST_F(AtomicFileTest, TwoWritersOfOneTargetNeverCollide) {
    // Two instances on one data folder both saving: with one shared temporary
    // name, one writer's rename took the other's file away.
    std::atomic<int> failed{0};
    auto writer = [&](char fill) {
        const std::string content(4096, fill);
        for (int i = 0; i < 200; ++i)
            if (!AtomicFile::Write(temp_ / "prefs", content)) ++failed;
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failed, 0);
    const std::string last = temp_.Read("prefs");
    // Either writer may come last, but the file must be wholly from one of them, not a mixture.
    EXPECT_TRUE(last == std::string(4096, 'a') || last == std::string(4096, 'b'));
    EXPECT_THAT(temp_.Names(), ElementsAre("prefs"));
}

TEST_F(AtomicFileTest, TemporariesAreKnownByName) {
    // The name needs a ".tmp" part at its end, with or without numbers after it; a file called
    // just "tmp" does not count.
    for (const char* name : {"prefs.json.tmp-12-3", "playerDatav0_2.dat.tmp-1-1", "prefs.json.tmp"})
        EXPECT_TRUE(AtomicFile::IsTemporary(temp_ / name)) << name;
    for (const char* name : {"prefs.json", "playerDatav0_2.dat", "tmp", "prefs.json.damaged-1"})
        EXPECT_FALSE(AtomicFile::IsTemporary(temp_ / name)) << name;
}

TEST_F(AtomicFileTest, ReadAllRefusesAFileOverTheCapBeforeReadingIt) {
    temp_.Write("save", std::string(1000, 's'));
    std::vector<std::uint8_t> out{1};
    std::string error;
    // The cap is inclusive: 1000 bytes are refused at 999 and read at 1000. A refusal also empties
    // the buffer, which held one byte.
    EXPECT_FALSE(AtomicFile::ReadAll(temp_ / "save", out, &error, 999));
    EXPECT_THAT(error, HasSubstr("has 1000 bytes, more than the 999 it may have"));
    EXPECT_THAT(out, IsEmpty());
    ASSERT_TRUE(AtomicFile::ReadAll(temp_ / "save", out, &error, 1000)) << error;
    EXPECT_EQ(out.size(), 1000u);
}

TEST_F(AtomicFileTest, DiskFillingUpMidWriteLeavesTheOldFile) {
    const std::string content(1000, 'n');
    // Fails after 0, 1, 500 and 999 of 1000 bytes; the last case is a single byte short of
    // success.
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, content.size() / 2, content.size() - 1}) {
        SCOPED_TRACE("fails after " + std::to_string(limit) + " bytes");
        temp_.Write("prefs", "old");
        AtomicFile::SetFailAfterBytes(limit);
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(temp_ / "prefs", content, &error));
        EXPECT_THAT(error, HasSubstr("No space left on device"));
        // The error names the temporary, as that is the file being written when space runs out.
        EXPECT_THAT(error, HasSubstr((temp_ / "prefs.tmp-").string()));
        EXPECT_EQ(temp_.Read("prefs"), "old");
        EXPECT_THAT(temp_.Names(), ElementsAre("prefs"));
    }
}

TEST_F(AtomicFileTest, InterruptedFirstWriteCreatesNothing) {
    // Stops after 3 of 7 bytes with no earlier file present, so neither a partial target nor a
    // temporary may remain.
    AtomicFile::SetFailAfterBytes(3);
    EXPECT_FALSE(AtomicFile::Write(temp_ / "prefs", std::string_view("content")));
    EXPECT_THAT(temp_.Names(), IsEmpty());
}

TEST_F(AtomicFileTest, LimitReachedExactlyAtTheEndStillSucceeds) {
    // "content" is exactly 7 bytes long, so the limit must strike only when a write goes beyond
    // it.
    AtomicFile::SetFailAfterBytes(7);
    EXPECT_TRUE(AtomicFile::Write(temp_ / "prefs", std::string_view("content")));
    EXPECT_EQ(temp_.Read("prefs"), "content");
}

TEST_F(AtomicFileTest, FailuresReportThePathAndCleanUp) {
    struct Case {
        const char* name;
        std::string target;
        std::string expected;
    };
    std::filesystem::create_directory(temp_ / "folder");
    // The two cases fail at different steps. Without its folder the temporary cannot be created;
    // with a folder as the target it is written, but cannot be renamed into place and has to be
    // removed.
    const Case cases[] = {
        {"folder missing", "missing/prefs", "cannot create " + (temp_ / "missing/prefs.tmp-").string()},
        {"target is a folder", "folder", "cannot replace " + (temp_ / "folder").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(temp_ / c.target, std::string_view("x"), &error));
        EXPECT_THAT(error, HasSubstr(c.expected));
        // The error text is optional, and leaving it out must not change the result.
        EXPECT_FALSE(AtomicFile::Write(temp_ / c.target, std::string_view("x"))) << "without an error text";
        EXPECT_THAT(temp_.Names(), ElementsAre("folder"));
        EXPECT_TRUE(std::filesystem::is_directory(temp_ / "folder"));
    }
}

TEST_F(AtomicFileTest, ReadAllFailuresReportThePath) {
    std::filesystem::create_directory(temp_ / "folder");
    // One path does not exist, and the other exists but is not a file that can be read. Both must
    // empty the buffer.
    for (const char* name : {"missing", "folder"}) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> out{1};
        std::string error;
        EXPECT_FALSE(AtomicFile::ReadAll(temp_ / name, out, &error));
        EXPECT_THAT(error, HasSubstr((temp_ / name).string()));
        EXPECT_THAT(out, IsEmpty());
    }
}

} // namespace
} // namespace furrow::testing
