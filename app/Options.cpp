/*
 * Turns the command line into an Options value and holds the help and version texts. Parse walks
 * the arguments once from left to right, and an option that takes a value consumes the next
 * argument too. It stops at the first mistake with a message in error. Options that are not named
 * keep their defaults, and combinations are not checked here, so that is left to the caller.
 */
#include "app/Options.h"

#include <string_view>

namespace furrow {

const char* Options::Usage() {
    return "usage: furrow [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--scene NAME]\n"
           "              [--window WxH | --fullscreen]\n"
           "       furrow --validate\n"
           "       furrow --dump-save FILE | --check-save FILE\n"
           "       furrow --help | --version\n"
           "\n"
           "  --headless         run without a window (scripts, tests)\n"
           "  --script FILE      play the scenario script FILE\n"
           "  --data-dir DIR     keep the profile and saves in DIR\n"
           "  --seed N           seed of the game's random numbers\n"
           "  --scene NAME       scene to start in (default: menu)\n"
           "  --window WxH       window of W by H pixels (default: 1280x720)\n"
           "  --fullscreen       the whole screen\n"
           "  --validate         check every scene and template, then exit\n"
           "  --dump-save FILE   print a save file\n"
           "  --check-save FILE  check a save file\n"
           "  --help             print this text\n"
           "  --version          print the version\n";
}

// The macro has to be a string literal, because the compiler joins it to the text on either side.
const char* Options::Version() { return "furrow " FURROW_VERSION "\n"; }

namespace {

// A whole number in [1, 16384]: the whole text, no sign, no spaces.
bool ParsePixels(std::string_view text, int& out) {
    // Limiting the length first keeps the sum from overflowing, as five digits reach 99999 at
    // most. Leading zeros count towards the limit: 00720 is accepted as 720, 000720 is refused.
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 16384) return false;
    out = v;
    return true;
}

bool ParseWindowSize(std::string_view text, int& w, int& h) {
    // Splits at the first small x. In 1280x720x2 the height text is 720x2, which fails on its own
    // x, and a missing side fails as empty text.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // The width is stored before the height is parsed, so w can be changed even when this returns
    // false.
    return ParsePixels(text.substr(0, x), w) && ParsePixels(text.substr(x + 1), h);
}

} // namespace

bool Options::Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like: --script --headless makes --headless the
        // file name. Moving i on here is what keeps the loop from reading the value as an option.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // Holds a value that still has to be converted or copied into a field that is not
        // optional.
        std::optional<std::string> tmp;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--validate") {
            o.validate = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--dump-save") {
            if (!value(o.dumpSave)) return false;
        } else if (a == "--check-save") {
            if (!value(o.checkSave)) return false;
        } else if (a == "--scene") {
            if (!value(tmp)) return false;
            o.startScene = *tmp;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--window") {
            if (!value(tmp)) return false;
            if (!ParseWindowSize(*tmp, o.windowWidth, o.windowHeight)) {
                error = "--window needs WxH, e.g. 1280x720";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(tmp)) return false;
            try {
                // stoul stops quietly at the first character it cannot use, so 12abc would pass as
                // 12; comparing used with the length catches that.
                std::size_t used = 0;
                unsigned long v = std::stoul(*tmp, &used);
                // An unsigned long can be wider than 32 bits, so the range is tested before the
                // cast, which would turn 4294967296 into 0. The throw shares the handler with
                // stoul's own exceptions, so each bad seed gets the same message.
                if (used != tmp->size() || v > 0xffffffffUL) throw 0;
                o.seed = static_cast<std::uint32_t>(v);
            } catch (...) {
                error = "--seed needs a whole number";
                return false;
            }
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}

} // namespace furrow
