/*
 * Checks how advert settings are read from JSON: defaults for absent members, values forced into
 * range, and problems reported through the log while a usable object still comes back. Each test
 * writes its text to a temporary file with Read, then inspects the returned settings and the log.
 * The first test loads the file at the default path instead.
 */
#include "engine/services/AdSettings.h"

#include "engine/data/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

class AdSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ResetClassState();
        Log::SetEcho(false);
        // The process id and test name keep tests that run in parallel from sharing a file.
        file_ = fs::temp_directory_path() /
                ("furrow-ads-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    }
    void TearDown() override {
        fs::remove(file_);
        Log::ResetClassState();
    }
    AdSettings Read(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load opens it.
        std::ofstream(file_) << text;
        return AdSettings::Load(file_);
    }
    // Counts warnings as well as errors, so a test expecting 0 also rules out milder complaints.
    std::size_t Errors() {
        std::size_t n = 0;
        for (const LogLine& l : Log::TakeRecent())
            n += l.level == LogLevel::Error || l.level == LogLevel::Warning;
        return n;
    }

    fs::path file_;
};

TEST_F(AdSettingsTest, TheShippedFileHoldsAUsableAccount) {
    AdSettings s = AdSettings::Load(AdSettings::DefaultPath());
    EXPECT_EQ(Errors(), 0u);
    EXPECT_TRUE(AdSettings::IsValidSdkKey(s.sdkKey));
    EXPECT_FALSE(s.interstitialId.empty());
    EXPECT_FALSE(s.rewardedId.empty());
    EXPECT_FALSE(s.bannerId.empty());
    EXPECT_NE(s.interstitialId, s.rewardedId);
    // With a fill rate of 0 no advert would ever load.
    EXPECT_GT(s.network.fillRate, 0);
}

TEST_F(AdSettingsTest, MembersLeftOutKeepTheirDefaults) {
    // The key has to be well formed here: a missing one is logged, and the check for no errors
    // would fail.
    AdSettings s = Read(R"({"sdkKey": ")" + std::string(86, 'x') + R"(", "rewardedId": "r1",
                            "network": {"fillRate": 0.25}})");
    EXPECT_EQ(Errors(), 0u);
    EXPECT_EQ(s.rewardedId, "r1");
    EXPECT_EQ(s.network.fillRate, 0.25);
    EXPECT_EQ(s.network.latencySeconds, AdSettings{}.network.latencySeconds);
    EXPECT_EQ(s.reward.amount, AdSettings{}.reward.amount);
    EXPECT_FALSE(s.debugAds);
}

TEST_F(AdSettingsTest, BadFilesAndValuesAreLoggedNotFatal) {
    struct Case {
        const char* text;
        const char* mention;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"sdkKey": 5})", "sdkKey"},
        {R"({"network": {"fill": 1}})", "unknown field \"fill\""},
        {R"({"rewardedId": "r1"})", "sdkKey is not a valid"},
    };
    for (const Case& c : cases) {
        Read(c.text);
        bool found = false;
        for (const LogLine& l : Log::TakeRecent())
            found |= l.text.find(c.mention) != std::string::npos;
        EXPECT_TRUE(found) << c.text;
    }
    // A file that does not exist takes the same path: something is logged and the defaults come
    // back, with an empty key.
    fs::remove(file_);
    AdSettings missing = AdSettings::Load(file_);
    EXPECT_GT(Errors(), 0u);
    EXPECT_TRUE(missing.sdkKey.empty());
}

// Rates are clamped to 0 to 1, so 3 becomes 1 and -1 becomes 0. Negative times become 0.
TEST_F(AdSettingsTest, RatesAndTimesAreBroughtIntoRange) {
    AdSettings s = Read(R"({"network": {"fillRate": 3, "failureRate": -1, "latencySeconds": -2},
                            "screen": {"rewardedSeconds": -5}})");
    EXPECT_EQ(s.network.fillRate, 1);
    EXPECT_EQ(s.network.failureRate, 0);
    EXPECT_EQ(s.network.latencySeconds, 0);
    EXPECT_EQ(s.screen.rewardedSeconds, 0);
}

} // namespace
} // namespace furrow::testing
