/*
 * Exercises the process-wide Log: each line goes into a ring of Log::kCapacity entries and,
 * depending on its level and the verbose and echo flags, to stderr as well. TakeRecent hands the
 * lines over oldest first and empties the ring, so a test keeps the result when it needs more than
 * one look. The fixture resets the class around each test so that neither lines nor flags carry
 * over.
 */
#include "engine/data/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace furrow::testing {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ResetClassState(); }
    void TearDown() override { Log::ResetClassState(); }
};

TEST_F(LogTest, TakeRecentReturnsEveryLevelInOrderAndDrains) {
    Log::SetEcho(false);
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");

    auto lines = Log::TakeRecent();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[1].level, LogLevel::Info);
    EXPECT_EQ(lines[2].level, LogLevel::Warning);
    EXPECT_EQ(lines[3].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text + lines[1].text + lines[2].text + lines[3].text, "diwe");
    EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(LogTest, RingKeepsOnlyTheNewestLines) {
    Log::SetEcho(false);
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < Log::kCapacity + extra; ++i)
        Log::Info("line " + std::to_string(i));

    auto lines = Log::TakeRecent();
    ASSERT_EQ(lines.size(), Log::kCapacity);
    EXPECT_EQ(lines.front().text, "line " + std::to_string(extra));
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Log::kCapacity + extra - 1));
}

TEST_F(LogTest, EchoToStderrDependsOnLevelVerboseAndEcho) {
    struct Case {
        LogLevel level;
        bool verbose;
        bool echo;
        std::string expected;
    };
    const Case cases[] = {
        {LogLevel::Warning, false, true, "[warning] text\n"},
        {LogLevel::Error, false, true, "[error] text\n"},
        {LogLevel::Info, false, true, ""},
        {LogLevel::Debug, false, true, ""},
        {LogLevel::Info, true, true, "[info] text\n"},
        {LogLevel::Debug, true, true, "[debug] text\n"},
        {LogLevel::Error, false, false, ""},
        {LogLevel::Info, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Log::LevelName(c.level)) + " verbose=" + std::to_string(c.verbose) +
                     " echo=" + std::to_string(c.echo));
        Log::ResetClassState();
        Log::SetVerbose(c.verbose);
        Log::SetEcho(c.echo);
        ::testing::internal::CaptureStderr();
        Log::Write(c.level, "text");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
        // Whatever reaches stderr, the ring always has the line.
        EXPECT_EQ(Log::TakeRecent().size(), 1u);
    }
}

TEST_F(LogTest, ResetEmptiesRingAndRestoresDefaults) {
    Log::SetVerbose(true);
    Log::SetEcho(false);
    Log::Info("before");
    Log::ResetClassState();
    EXPECT_TRUE(Log::TakeRecent().empty());

    ::testing::internal::CaptureStderr();
    // With the defaults back, verbose is off and echo is on, the reverse of what was set above:
    // Info stays off stderr and Warning reaches it.
    Log::Info("quiet");
    Log::Warning("loud");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] loud\n");
}

TEST_F(LogTest, ConcurrentWritersLoseNoLines) {
    Log::SetEcho(false);
    const int threads = 4;
    const int perThread = 200;
    std::vector<std::thread> workers;
    // Each worker captures t by value, because the loop variable changes and then goes out of
    // scope while the threads still run.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                Log::Info(std::to_string(t));
        });
    for (auto& w : workers)
        w.join();

    auto lines = Log::TakeRecent();
    // 4 threads with 200 lines each make 800. The ring needs room for them all, or the oldest
    // would drop out and this count would fall short.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threads * perThread));
    std::vector<int> counts(threads, 0);
    for (const auto& line : lines)
        ++counts.at(std::stoi(line.text));
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(counts[t], perThread) << "thread " << t;
}

} // namespace
} // namespace furrow::testing
