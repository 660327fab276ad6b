/*
 * Checks which folder DataFolder::Path picks and that it creates the folder on the way. An
 * override beats XDG_DATA_HOME, which beats HOME, and setting an empty override brings the
 * environment back into play. All of these are process-wide, so the fixture puts them back after
 * each test.
 */
#include "engine/data/DataFolder.h"

#include "engine/data/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace furrow::testing {
namespace {

// Copies the value, because a later setenv may invalidate the pointer getenv returns. An unset
// variable becomes nullopt, which stays distinct from an empty one.
std::optional<std::string> GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Puts HOME and XDG_DATA_HOME back as they were when the test ends.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ResetClassState(); }
    void TearDown() override {
        SetEnv("HOME", home_);
        SetEnv("XDG_DATA_HOME", xdg_);
        DataFolder::SetOverride({});
        Log::ResetClassState();
    }

    TempFolder temp_;

private:
    // Read while the fixture is constructed, before a test body can change the variable; nullopt
    // makes TearDown unset it again.
    std::optional<std::string> home_ = GetEnv("HOME");
    std::optional<std::string> xdg_ = GetEnv("XDG_DATA_HOME");
};

TEST_F(DataFolderTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg; // "{base}" stands for the case's own temp folder
        std::string expected;
    };
    const Case cases[] = {
        {"xdg set", "{base}/xdg", "xdg/furrow"},
        {"xdg unset", std::nullopt, "home/.local/share/furrow"},
        {"xdg empty", "", "home/.local/share/furrow"},
        {"xdg relative", "xdg", "home/.local/share/furrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder base;
        SetEnv("HOME", (base / "home").string());
        std::optional<std::string> xdg = c.xdg;
        // 6 is the length of "{base}", so "{base}/xdg" becomes the case folder's path plus "/xdg",
        // while a plain "xdg" stays relative.
        if (xdg && xdg->starts_with("{base}")) xdg->replace(0, 6, base.path().string());
        SetEnv("XDG_DATA_HOME", xdg);

        std::filesystem::path expected = base / c.expected;
        EXPECT_EQ(DataFolder::Path(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
}

TEST_F(DataFolderTest, OverrideWinsAndIsCreatedWithItsParents) {
    SetEnv("XDG_DATA_HOME", (temp_ / "xdg").string());
    DataFolder::SetOverride(temp_ / "a" / "b");

    EXPECT_EQ(DataFolder::Path(), temp_ / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(temp_ / "a" / "b"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "xdg"));

    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), temp_ / "xdg" / "furrow");
}

TEST_F(DataFolderTest, RelativeOverrideIsFixedWhenSet) {
    auto before = std::filesystem::current_path();
    std::filesystem::current_path(temp_.path());
    DataFolder::SetOverride("saves");
    // Going back before Path() is called shows that "saves" was resolved against the folder
    // current at SetOverride.
    std::filesystem::current_path(before);

    EXPECT_EQ(DataFolder::Path(), temp_ / "saves");
}

TEST_F(DataFolderTest, UncreatableFolderIsLoggedNotThrown) {
    Log::SetEcho(false);
    temp_.Write("file", "x");
    // "file" is a regular file, so no directory can be made beneath it.
    DataFolder::SetOverride(temp_ / "file" / "furrow");

    EXPECT_EQ(DataFolder::Path(), temp_ / "file" / "furrow");
    auto lines = Log::TakeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find((temp_ / "file" / "furrow").string()), std::string::npos);
}

} // namespace
} // namespace furrow::testing
