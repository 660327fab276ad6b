/*
 * Checks which links may be opened and how the opener program is started, using a throwaway shell
 * script in place of the real one. Some tests call LinkOpener directly, while others go through
 * Services, which is pointed at the script first. The script leaves its arguments in a file, so a
 * test can tell both what was passed and whether anything ran. Services and Log hold state that
 * outlives a single test, so whatever a test changes there is put back afterwards.
 */
#include "engine/services/LinkOpener.h"
#include "engine/data/Log.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

// A fake opener that writes its argument count and arguments, one a line,
// to a file next to it.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name give each test its own directory, so parallel test
        // processes don't delete each other's files.
        dir = fs::temp_directory_path() / ("furrow-opener-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        program = dir / "opener";
        record = dir / "args.txt";
        // The arguments go to args.tmp first and are then renamed, so args.txt never exists half
        // written. The polling test depends on this, since it reads the file as soon as it
        // appears.
        std::ofstream(program) << "#!/bin/sh\n"
                               << "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                               << (dir / "args.tmp").string() << "'\n"
                               << "mv '" << (dir / "args.tmp").string() << "' '" << record.string() << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        Log::SetEcho(false);
    }
    void TearDown() override {
        Services::SetLinkOpener("xdg-open");
        fs::remove_all(dir);
        Log::ResetClassState();
    }
    // Gives an empty string when the script has not run, because the stream fails to open.
    std::string Recorded() const {
        std::ifstream in(record);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir, program, record;
};

TEST(LinkOpener, AllowsOnlyWebAndStoreLinks) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.com/games?id=1", true},
        {"http://example.com", true},
        {"HTTPS://Example.com", true},
        {"market://details?id=com.furrow.game", true},
        {"market://search?q=pub:Furrow%20Games", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.com", false},
        {"https:///etc/passwd", false},
        {"https://", false},
        {"market://", false},
        {"example.com", false},
        {"", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(FakeOpener, LinkIsOneArgumentUntouchedByAShell) {
    // A shell would split this at the semicolon and expand $(id), so the count of 1 and the
    // identical text show that none was involved.
    const std::string url = "https://example.com/a;touch${IFS}pwned&b=$(id)|`id`'\"*?";
    std::string error;
    pid_t pid = LinkOpener::Launch(program.string(), url, error);
    ASSERT_GT(pid, 0) << error;
    int status = 0;
    // Waiting for the child to exit ensures the record is complete before it is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(FakeOpener, MissingProgramIsAnError) {
    std::string error;
    EXPECT_EQ(LinkOpener::Launch((dir / "nothing-here").string(), "https://example.com", error), -1);
    EXPECT_NE(error.find("nothing-here"), std::string::npos) << error;
}

TEST_F(FakeOpener, ServicesRefuseUnsafeLinksWithoutStartingAnything) {
    Services::SetLinkOpener(program.string());
    EXPECT_FALSE(Services::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(Services::OpenUrl("sh -c reboot"));
    EXPECT_FALSE(fs::exists(record)) << "nothing ran";
    auto log = Log::TakeRecent();
    // Each of the two refusals logs one entry.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].level, LogLevel::Warning);
}

TEST_F(FakeOpener, ServicesOpenStoreLinksThroughTheOpener) {
    Services::SetLinkOpener(program.string());
    const std::string url = "market://details?id=" + Services::applicationIdentifier();
    // OpenUrl gives back no process id to wait on, so the test polls for up to 3000 × 10 ms, about
    // 30 seconds. On a timeout the comparison below fails against an empty string.
    ASSERT_TRUE(Services::OpenUrl(url));
    // The opener runs on its own; wait for it to write (not a timing check).
    for (int i = 0; i < 3000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
}

TEST(Services, DevelopmentFlagAndIdentifierAreSettable) {
#ifdef FURROW_DEV
    EXPECT_TRUE(Services::IsDevelopmentBuild());
#else
    EXPECT_FALSE(Services::IsDevelopmentBuild());
#endif
    // The flag is process-wide, so the old value is kept and restored for later tests.
    bool was = Services::IsDevelopmentBuild();
    Services::SetDevelopmentBuild(!was);
    EXPECT_EQ(Services::IsDevelopmentBuild(), !was);
    Services::SetDevelopmentBuild(was);

    std::string id = Services::applicationIdentifier();
    EXPECT_FALSE(id.empty());
    Services::SetApplicationIdentifier("org.example.farm");
    EXPECT_EQ(Services::applicationIdentifier(), "org.example.farm");
    Services::SetApplicationIdentifier(id);
}

} // namespace
} // namespace furrow::testing
