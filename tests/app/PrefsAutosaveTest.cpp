#include "app/PrefsAutosave.h"

#include "engine/core/World.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace furrow::testing {
namespace {

class PrefsAutosaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("furrow-autosave-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        DataFolder::SetOverride(folder_);
        FreshApplication();
        world_.Get<PrefsAutosave>();
    }
    void TearDown() override {
        AtomicFile::SetFailAfterBytes(std::nullopt);
        FreshApplication();
        DataFolder::SetOverride({});
        std::filesystem::remove_all(folder_);
    }
    // Frames of 1/60 s; returns how many save errors and retries were logged.
    std::pair<int, int> Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world_.Frame(1.0 / 60);
        std::pair<int, int> logged;
        for (const LogLine& line : Log::TakeRecent()) {
            logged.first += line.level == LogLevel::Error && line.text.find("cannot save preferences") == 0;
            logged.second += line.text.find("still cannot save preferences") == 0;
        }
        return logged;
    }

    std::filesystem::path folder_;
    World world_;
};

TEST_F(PrefsAutosaveTest, AFullDiskIsSaidOnceRetriedAtAWaitAndSavedWhenSpaceIsBack) {
    Log::SetVerbose(true);
    AtomicFile::SetFailAfterBytes(0);
    PlayerPrefs::SetInt("GoldCurrent", 1700);
    // Five seconds: tries at 0, 1, 3 seconds (waits of 1, 2, then 4).
    auto [errors, retries] = Run(300);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(retries, 2);
    EXPECT_TRUE(PlayerPrefs::IsDirty());

    // A long stretch of a full disk: the wait stops growing at its longest.
    std::tie(errors, retries) = Run(60 * 300);
    EXPECT_EQ(errors, 0);
    EXPECT_LE(retries, 2 + 300 / static_cast<int>(PrefsAutosave::kLongestWait));
    EXPECT_GE(retries, 300 / static_cast<int>(PrefsAutosave::kLongestWait) - 1);

    AtomicFile::SetFailAfterBytes(std::nullopt);
    int frames = 0;
    while (PlayerPrefs::IsDirty() && frames < 60 * 60) {
        world_.Frame(1.0 / 60);
        ++frames;
    }
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_LE(frames, 60 * PrefsAutosave::kLongestWait + 1);
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1700);

    // Working again, a change is written at the end of its own frame.
    PlayerPrefs::SetInt("GoldCurrent", 1800);
    Run(1);
    EXPECT_FALSE(PlayerPrefs::IsDirty());
}

} // namespace
} // namespace furrow::testing
