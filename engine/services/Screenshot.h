#pragma once
#include <string>

namespace furrow {

// Screen captures as PNG files. The picture is the frame being drawn: a
// request is taken by the window loop after the overlays and before the swap.
class Screenshot {
public:
    // Reads the framebuffer bound for reading in the current GL context.
    // Fails (with a text) when there is no context or the file cannot be written.
    static bool Capture(const std::string& path, std::string* error = nullptr);
    // Taken at the end of the next frame drawn in a window; dropped headless.
    static void Request(std::string path);
    static bool pending();
    // Captures and clears every request; returns false if any failed.
    static bool TakeRequested(std::string* error = nullptr);
};

} // namespace furrow
