#pragma once

namespace furrow {

// The clocks of the current world. deltaTime is the game frame time (scaled),
// or the fixed step inside fixed updates.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
    static bool inFixedTimeStep();
};

} // namespace furrow
