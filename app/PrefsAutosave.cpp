/*
 * Saves changed preferences at most once per frame.
 */
#include "app/PrefsAutosave.h"

#include "engine/data/PlayerPrefs.h"

namespace furrow {

void PrefsAutosave::EndFrame() {
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save();
}

} // namespace furrow
