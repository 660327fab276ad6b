/*
 * Resolves the quality level from the stored preference, or from the kind of renderer when none is
 * stored, and maps a level to fixed shadow and terrain detail numbers. Nothing is cached, so a new
 * choice counts from the next call.
 */
#include "engine/render/QualitySettings.h"

#include "engine/data/PlayerPrefs.h"

#include <algorithm>

namespace furrow {

GraphicsQuality QualitySettings::Default() {
    return software_ ? GraphicsQuality::Medium : GraphicsQuality::High;
}

GraphicsQuality QualitySettings::Current() {
    if (!PlayerPrefs::HasKey(kPrefKey)) return Default();
    // A damaged value means the nearest level, not an unknown one.
    return static_cast<GraphicsQuality>(std::clamp(PlayerPrefs::GetInt(kPrefKey), 0, 2));
}

void QualitySettings::Set(GraphicsQuality quality) {
    PlayerPrefs::SetInt(kPrefKey, static_cast<int>(quality));
}

QualitySettings::Shadows QualitySettings::ShadowsAt(GraphicsQuality quality) {
    // High breaks out to the final return, which also serves a value outside the enum, so each
    // path returns a full set.
    switch (quality) {
    case GraphicsQuality::Low:
        return {false, 512, false, 2, 0.5f};
    case GraphicsQuality::Medium:
        return {true, 1024, false, 2, 0.75f};
    case GraphicsQuality::High:
        break;
    }
    return {true, 2048, true, 1, 1.0f};
}

float QualitySettings::DetailScaleAt(GraphicsQuality quality) {
    switch (quality) {
    case GraphicsQuality::Low:
        return 0.5f;
    case GraphicsQuality::Medium:
        return 1.0f;
    case GraphicsQuality::High:
        break;
    }
    return 1.5f;
}

} // namespace furrow
