/*
 * Saves changed preferences as a frame ends and spaces out the retries while saving fails.
 */
#include "app/PrefsAutosave.h"

#include "engine/core/World.h"
#include "engine/data/PlayerPrefs.h"

#include <algorithm>

namespace furrow {

void PrefsAutosave::EndFrame() {
    const double now = world_.unscaledTime();
    if (!PlayerPrefs::IsDirty() || now < nextTry_) return;
    if (PlayerPrefs::Save()) {
        wait_ = 0;
        return;
    }
    // Failures in a row wait 1, 2, 4, 8, 16 and then 30 seconds.
    wait_ = wait_ == 0 ? kFirstWait : std::min(wait_ * 2, kLongestWait);
    nextTry_ = now + wait_;
}

} // namespace furrow
