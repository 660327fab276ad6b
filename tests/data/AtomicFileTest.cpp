/*
 * Checks that replacing a file is all or nothing: new bytes go to a sibling ending in .tmp, which
 * then takes the target's name. The write tests compare both the content and the folder listing,
 * so a leftover temporary fails them even when the content is right. SetFailAfterBytes imitates a
 * full disk; it is static state shared by the whole process.
 */
#include "engine/data/AtomicFile.h"

#include "tests/data/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace furrow {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AtomicFileTest : public ::testing::Test {
protected:
    // A limit left set would carry over and cut short the writes of the next test.
    void TearDown() override { AtomicFile::SetFailAfterBytes(std::nullopt); }

    TempFolder temp_;
};

TEST_F(AtomicFileTest, WriteThenReadAllRoundTripsBinary) {
    // Larger than one read chunk, with every byte value in it.
    std::vector<std::uint8_t> bytes(200 * 1024);
    // 7 shares no factor with 256, so any 256 neighbouring bytes are all different; i = 37 gives
    // 259, stored as 3.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(temp_ / "blob", bytes, &error)) << error;

    // Starts with other content, so a ReadAll that appended instead of replacing would fail the
    // comparison.
    std::vector<std::uint8_t> read{1, 2, 3};
    ASSERT_TRUE(AtomicFile::ReadAll(temp_ / "blob", read, &error)) << error;
    EXPECT_EQ(read, bytes);
    EXPECT_THAT(temp_.Names(), ElementsAre("blob"));
}

TEST_F(AtomicFileTest, ReplacesTheTargetAndLeavesNoTemporary) {
    temp_.Write("prefs", "old content that is longer than the new");
    ASSERT_TRUE(AtomicFile::Write(temp_ / "prefs", std::string_view("new")));
    EXPECT_EQ(temp_.Read("prefs"), "new");
    EXPECT_THAT(temp_.Names(), ElementsAre("prefs"));
}

TEST_F(AtomicFileTest, StaleTemporaryFromACrashIsOverwritten) {
    temp_.Write("prefs.tmp", "half-written leftovers from a crash");
    ASSERT_TRUE(AtomicFile::Write(temp_ / "prefs", std::string_view("fresh")));
    EXPECT_EQ(temp_.Read("prefs"), "fresh");
    EXPECT_THAT(temp_.Names(), ElementsAre("prefs"));
}

TEST_F(AtomicFileTest, DiskFillingUpMidWriteLeavesTheOldFile) {
    const std::string content(1000, 'n');
    // The limits are 0, 1, 500 and 999 bytes, all short of the 1000 to be written.
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, content.size() / 2, content.size() - 1}) {
        SCOPED_TRACE("fails after " + std::to_string(limit) + " bytes");
        temp_.Write("prefs", "old");
        AtomicFile::SetFailAfterBytes(limit);
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(temp_ / "prefs", content, &error));
        EXPECT_THAT(error, HasSubstr("No space left on device"));
        // The error names the temporary, because the target has not been touched when the disk
        // fills up.
        EXPECT_THAT(error, HasSubstr((temp_ / "prefs.tmp").string()));
        EXPECT_EQ(temp_.Read("prefs"), "old");
        EXPECT_THAT(temp_.Names(), ElementsAre("prefs"));
    }
}

TEST_F(AtomicFileTest, InterruptedFirstWriteCreatesNothing) {
    AtomicFile::SetFailAfterBytes(3);
    EXPECT_FALSE(AtomicFile::Write(temp_ / "prefs", std::string_view("content")));
    EXPECT_THAT(temp_.Names(), IsEmpty());
}

TEST_F(AtomicFileTest, LimitReachedExactlyAtTheEndStillSucceeds) {
    // "content" is 7 bytes long, so the limit is used up but never exceeded.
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
    // A file cannot be renamed over a folder, so this case fails at the last step, when the
    // temporary already exists and has to be removed. The "missing" case fails earlier, on
    // creating the temporary.
    std::filesystem::create_directory(temp_ / "folder");
    const Case cases[] = {
        {"folder missing", "missing/prefs", "cannot create " + (temp_ / "missing/prefs.tmp").string()},
        {"target is a folder", "folder", "cannot replace " + (temp_ / "folder").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(temp_ / c.target, std::string_view("x"), &error));
        EXPECT_THAT(error, HasSubstr(c.expected));
        // The error pointer may be left out, and the failure path must cope with that.
        EXPECT_FALSE(AtomicFile::Write(temp_ / c.target, std::string_view("x"))) << "without an error text";
        EXPECT_THAT(temp_.Names(), ElementsAre("folder"));
        EXPECT_TRUE(std::filesystem::is_directory(temp_ / "folder"));
    }
}

TEST_F(AtomicFileTest, ReadAllFailuresReportThePath) {
    std::filesystem::create_directory(temp_ / "folder");
    for (const char* name : {"missing", "folder"}) {
        SCOPED_TRACE(name);
        // The byte put in here must be gone afterwards: a failed read empties the buffer.
        std::vector<std::uint8_t> out{1};
        std::string error;
        EXPECT_FALSE(AtomicFile::ReadAll(temp_ / name, out, &error));
        EXPECT_THAT(error, HasSubstr((temp_ / name).string()));
        EXPECT_THAT(out, IsEmpty());
    }
}

} // namespace
} // namespace furrow
