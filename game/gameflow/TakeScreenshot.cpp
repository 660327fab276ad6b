/*
 * Saves a numbered screenshot on a key press in development builds; elsewhere the component
 * disables itself as soon as it is enabled.
 */
#include "game/gameflow/TakeScreenshot.h"

#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/services/Screenshot.h"
#include "engine/services/Services.h"

#include <string>

namespace furrow {

void TakeScreenshot::OnEnable() {
    if (!Services::IsDevelopmentBuild()) SetEnabled(false);
}

void TakeScreenshot::Update() {
    if (!Input::GetKeyDown(Key::F9)) return;
    const std::filesystem::path folder = DataFolder::Path();
    std::error_code ec;
    // Counts up before testing: from 0, with 1 and 2 taken, it settles on 3. A failed file check
    // reads as "not there" and ends the loop instead of throwing.
    do {
        ++screenshotCount;
        lastFile = folder / ("screenshot" + std::to_string(screenshotCount) + ".png");
    } while (std::filesystem::exists(lastFile, ec));
    Screenshot::Request(lastFile.string());
    Log::Info("TakeScreenshot: " + lastFile.string());
}

} // namespace furrow
