/*
 * Stateless scalar helpers for clamping, interpolation, angles and rounding, with the unclamped
 * variants named as such.
 */
#pragma once
#include <cmath>
#include <numbers>

namespace furrow {

struct Mathf {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = HUGE_VALF;

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float cur, float target, float maxDelta) {
        // Snaps to the target once within maxDelta, so it cannot overshoot.
        return std::fabs(target - cur) <= maxDelta ? target : cur + std::copysign(maxDelta, target - cur);
    }
    // Shortest signed difference between two angles in degrees.
    static float DeltaAngle(float a, float b) {
        // fmod keeps the sign of b - a, hence both corrections: from 350 to 10 gives -340, then
        // +360 makes 20.
        float d = std::fmod(b - a, 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float Repeat(float t, float length) {
        // floor makes negatives wrap upwards: -1 with length 3 gives -1 + 3 = 2. The clamp catches
        // rounding just outside the range.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2);
        // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
        return length - std::fabs(t - length);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // Eases at both ends: 0.25 becomes -0.03125 + 0.1875 = 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1 - t);
    }
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value; the Epsilon term keeps it above zero when
        // both are near 0.
        return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8);
    }

    // Rounds to the nearest integer, halves to the even neighbour.
    static float Round(float v);
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Zero counts as positive, so this never returns 0.
    static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

    // Smooth 2D noise in 0..1.
    static float PerlinNoise(float x, float y);
};

} // namespace furrow
