#pragma once
#include "engine/core/WorldSystem.h"

namespace furrow {

// The money lives in the preferences: write them at the end of the frame in
// which they changed, whichever host runs the frames.
class PrefsAutosave : public WorldSystem {
public:
    explicit PrefsAutosave(World&) {}
    void EndFrame() override;
};

} // namespace furrow
