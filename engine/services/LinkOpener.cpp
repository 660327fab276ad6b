/*
 * Checks a link by its scheme and starts an external program with it, without a shell in between.
 * Launch does not check the link itself, so callers run IsAllowed first.
 */
#include "engine/services/LinkOpener.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include <spawn.h>

extern char** environ;

namespace furrow {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
    // Read as unsigned, so bytes of 0x80 and above pass; where char is signed they would be
    // negative and count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return false;
    std::string scheme = Lower(url.substr(0, sep));
    std::string_view rest = url.substr(sep + 3);
    if (scheme == "market") return !rest.empty();
    if (scheme == "http" || scheme == "https") return !rest.empty() && rest.front() != '/';
    return false;
}

pid_t LinkOpener::Launch(const std::string& program, const std::string& url, std::string& error) {
    // argv needs writable, null-terminated strings, hence the copies.
    std::vector<char> prog(program.begin(), program.end()), link(url.begin(), url.end());
    prog.push_back('\0');
    link.push_back('\0');
    std::array<char*, 3> argv{prog.data(), link.data(), nullptr};
    pid_t pid = -1;
    bool searchPath = program.find('/') == std::string::npos;
    int rc = searchPath ? posix_spawnp(&pid, prog.data(), nullptr, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, prog.data(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // posix_spawn returns the error number itself, so errno is not consulted.
        error = "cannot start " + program + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

} // namespace furrow
