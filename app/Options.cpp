/*
 * Turns the command line into an Options value in one pass from left to right. Parse stops at the
 * first bad word with a message in error; the caller prints that together with Usage.
 */
#include "app/Options.h"

#include <string_view>

namespace furrow {

const char* Options::Usage() {
    return "usage: furrow [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--scene NAME]\n"
           "       furrow --validate\n"
           "       furrow --dump-save FILE | --check-save FILE\n";
}

// Options are stored as they are read, so a repeated one takes its last value, and a failure
// leaves the earlier ones set.
bool Options::Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the loop's own index on, so that the value is not read as an option next.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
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
        } else if (a == "--seed") {
            if (!value(tmp)) return false;
            try {
                std::size_t used = 0;
                unsigned long v = std::stoul(*tmp, &used);
                // stoul stops at the first odd character: "12ab" gives 12 with 2 of 4 characters
                // used. The throw joins stoul's own exceptions in the catch below.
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
