#pragma once
#include <string>
#include <string_view>

#include <sys/types.h>

namespace furrow {

// Hands a link to the desktop's opener program. The link is one argument
// of the program, never a shell command line.
class LinkOpener {
public:
    // Web links with a host and store links ("market://details?id=..."),
    // nothing with spaces or control characters.
    static bool IsAllowed(std::string_view url);
    // Starts program (looked up on PATH unless it has a '/') with url as
    // its only argument. Returns the child's pid, or -1 with error set.
    // The caller reaps the child.
    static pid_t Launch(const std::string& program, const std::string& url, std::string& error);
};

} // namespace furrow
