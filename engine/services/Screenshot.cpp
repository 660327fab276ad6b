/*
 * Queues screenshot paths in a list shared by the process and writes them when TakeRequested runs;
 * Capture bypasses the queue and reads the frame at once.
 */
#include "engine/services/Screenshot.h"

#include "engine/render/FrameCapture.h"
#include "engine/render/RenderTexture.h"

#include <vector>

namespace furrow {

namespace {
std::vector<std::string>& Requests() {
    static std::vector<std::string> requests;
    return requests;
}
} // namespace

bool Screenshot::Capture(const std::string& path, std::string* error) {
    FrameImage img = FrameCapture::Read(RenderTexture::screenWidth(), RenderTexture::screenHeight());
    return FrameCapture::WritePng(img, path, error);
}

void Screenshot::Request(std::string path) { Requests().push_back(std::move(path)); }

bool Screenshot::pending() { return !Requests().empty(); }

bool Screenshot::TakeRequested(std::string* error) {
    auto list = std::move(Requests());
    // A moved-from vector has no promised content, so it is emptied explicitly.
    Requests().clear();
    bool ok = true;
    // Capture stands before ok so that one failure does not skip the remaining paths.
    for (const auto& path : list)
        ok = Capture(path, error) && ok;
    return ok;
}

} // namespace furrow
