#pragma once

namespace furrow {

enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

// How much the renderer spends on looks: the player's choice, kept under
// the preference key "GraphicsQuality" (0 low, 1 medium, 2 high). Without a
// choice, medium where a software renderer draws (every shaded pixel costs
// the CPU) and high on a graphics card.
class QualitySettings {
public:
    static constexpr const char* kPrefKey = "GraphicsQuality";

    struct Shadows {
        bool on;
        int mapSize;
        // Four comparisons a tap and two taps, or a single hard-edged one.
        bool soft;
        // The map is drawn again every this many frames of the same camera.
        int redrawEvery;
        // Of the scene's shadow distance: fewer casters nearer the camera.
        float distanceScale;
    };

    static GraphicsQuality Current();
    // Kept in the preferences (saved with them).
    static void Set(GraphicsQuality quality);
    // The level without a choice; the window tells whether it draws in software.
    static GraphicsQuality Default();
    static void SetSoftwareRenderer(bool software) { software_ = software; }
    // A fresh application: no window has said how it draws.
    static void ResetClassState() { software_ = false; }

    static Shadows ShadowsAt(GraphicsQuality quality);
    // Of the terrain's full-detail distance.
    static float DetailScaleAt(GraphicsQuality quality);

private:
    static inline bool software_ = false;
};

} // namespace furrow
