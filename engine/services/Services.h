#pragma once
#include <string>

namespace furrow {

// What the game asks of the operating system: opening store and web links,
// the build kind and the application's package identifier.
class Services {
public:
    // Refuses (and logs) anything LinkOpener::IsAllowed does not accept;
    // otherwise starts the opener and returns at once.
    static bool OpenUrl(const std::string& url);
    // "xdg-open" unless set (tests use a fake opener).
    static void SetLinkOpener(std::string program);
    static const std::string& linkOpener();

    // True in development builds (FURROW_DEV); tests may pretend otherwise.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // The store identifier the links are built from.
    static const std::string& applicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);
};

} // namespace furrow
