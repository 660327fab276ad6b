/*
 * Keeps the process-wide platform settings in S and sends links out through LinkOpener. OpenUrl
 * checks the link, starts the configured opener and leaves a detached thread to wait for it.
 */
#include "engine/services/Services.h"

#include "engine/data/Log.h"
#include "engine/services/LinkOpener.h"

#include <thread>

#include <sys/wait.h>

namespace furrow {

namespace {
struct Settings {
    std::string opener = "xdg-open";
#ifdef FURROW_DEV
    bool development = true;
#else
    bool development = false;
#endif
    std::string identifier = "com.furrow.game";
};

// Built on first use, so the setters also work during static initialisation elsewhere.
Settings& S() {
    static Settings s;
    return s;
}
} // namespace

bool Services::OpenUrl(const std::string& url) {
    if (!LinkOpener::IsAllowed(url)) {
        Log::Warning("refusing to open \"" + url + "\": only http, https and market links are opened");
        return false;
    }
    std::string error;
    pid_t pid = LinkOpener::Launch(S().opener, url, error);
    if (pid < 0) {
        Log::Error(error);
        return false;
    }
    // The opener may outlive the call by seconds; reap it off the game's thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means the opener was started, not that the link opened: its exit status is discarded.
    return true;
}

void Services::SetLinkOpener(std::string program) { S().opener = std::move(program); }
// Refers into the shared settings, so a later SetLinkOpener changes what the caller reads through
// it.
const std::string& Services::linkOpener() { return S().opener; }

bool Services::IsDevelopmentBuild() { return S().development; }
void Services::SetDevelopmentBuild(bool development) { S().development = development; }

const std::string& Services::applicationIdentifier() { return S().identifier; }
void Services::SetApplicationIdentifier(std::string identifier) { S().identifier = std::move(identifier); }

} // namespace furrow
