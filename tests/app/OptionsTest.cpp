/*
 * Runs command lines through Options::Parse and checks the options or the error that come out.
 * ParseLine plays the part of main: it adds the program name, builds the argument array and
 * returns the result in a Parsed. The tests cover accepted lines, refused lines and the usage
 * text.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace furrow;

namespace {

struct Parsed {
    bool ok = false;
    Options options;
    std::string error;
};

Parsed ParseLine(std::vector<std::string> args) {
    // Parse gets its arguments as main does, with the program name first. The insertion comes
    // before the pointers are taken, because it can move the strings and leave earlier pointers
    // dangling.
    args.insert(args.begin(), "furrow");
    // The pointers lead into args, which is this function's own copy and outlives the call. No
    // null pointer closes the array, so the count marks its end.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    Parsed p;
    p.ok = Options::Parse(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

} // namespace

TEST(Options, AcceptedLines) {
    EXPECT_TRUE(ParseLine({"--help"}).options.help);
    EXPECT_TRUE(ParseLine({"-h"}).options.help);
    EXPECT_TRUE(ParseLine({"--version"}).options.version);
    EXPECT_TRUE(ParseLine({"--fullscreen"}).options.fullscreen);

    const Parsed window = ParseLine({"--window", "1600x720", "--scene", "game"});
    // Stops the test here on a refusal, since the values below would then tell nothing.
    ASSERT_TRUE(window.ok) << window.error;
    EXPECT_EQ(window.options.windowWidth, 1600);
    EXPECT_EQ(window.options.windowHeight, 720);
    EXPECT_FALSE(window.options.fullscreen);
    EXPECT_EQ(window.options.startScene, "game");

    const Parsed plain = ParseLine({});
    // An empty line is valid and gives a window of 1280 by 720.
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(plain.options.help || plain.options.version || plain.options.fullscreen);
    EXPECT_EQ(plain.options.windowWidth, 1280);
    EXPECT_EQ(plain.options.windowHeight, 720);
}

TEST(Options, RefusedLines) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Sizes must be two positive numbers within a limit, with nothing before, between or after
    // them but the x.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"help"}, "unknown option help"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "1280"}, "--window needs WxH"},
        {{"--window", "1280x"}, "--window needs WxH"},
        {{"--window", "x720"}, "--window needs WxH"},
        {{"--window", "0x720"}, "--window needs WxH"},
        {{"--window", "-5x720"}, "--window needs WxH"},
        {{"--window", "1280x720x3"}, "--window needs WxH"},
        {{"--window", "99999x720"}, "--window needs WxH"},
        {{"--window", " 1280x720"}, "--window needs WxH"},
        {{"--seed", "12a"}, "--seed needs a whole number"},
    };
    for (const Case& c : cases) {
        const Parsed p = ParseLine(c.args);
        EXPECT_FALSE(p.ok) << c.args.back();
        // Finding the text at position 0 means the message starts with it, so more detail may
        // follow. The call to back() needs at least one argument in a row.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.args.back() << ": " << p.error;
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = Options::Usage();
    for (const char* option :
         {"--headless", "--script", "--data-dir", "--seed", "--scene", "--window", "--fullscreen",
          "--validate", "--dump-save", "--check-save", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Checks just the start, so a change after "0." does not break the test.
    EXPECT_NE(std::string(Options::Version()).find("furrow 0."), std::string::npos);
}
