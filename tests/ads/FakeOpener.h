#pragma once
#include <filesystem>
#include <string>

namespace furrow::testing {

// Stands in for the desktop's link opener while alive: a small program
// that writes its argument count and arguments, one a line.
class FakeOpener {
public:
    FakeOpener();
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // What the opener was last started with, waiting for it to run (the
    // opener runs on its own; not a timing check). Empty when it never ran.
    std::string Opened();

private:
    std::filesystem::path dir_;
};

} // namespace furrow::testing
