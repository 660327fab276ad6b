#pragma once
#include "engine/core/WorldSystem.h"

namespace furrow {

class World;

// The money lives in the preferences: write them at the end of the frame in
// which they changed, whichever host runs the frames. While writing fails (a
// full disk) it tries again after a wait that doubles up to kLongestWait real
// seconds, so the log says it once and the disk is not hammered every frame;
// the first try after space is back writes them.
class PrefsAutosave : public WorldSystem {
public:
    static constexpr double kFirstWait = 1;
    static constexpr double kLongestWait = 30;

    explicit PrefsAutosave(World& world) : world_(world) {}
    void EndFrame() override;

private:
    World& world_;
    double wait_ = 0; // 0 while saving works
    double nextTry_ = 0;
};

} // namespace furrow
