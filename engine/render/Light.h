#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumBounds.h"
#include "engine/math/Color.h"

namespace furrow {

// The numbers are the ones scene files use.
enum class LightType { Directional = 1, Point = 2 };
constexpr EnumBounds<LightType> FieldEnumBounds(LightType) {
    return {LightType::Directional, LightType::Point};
}
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
constexpr EnumBounds<LightShadows> FieldEnumBounds(LightShadows) {
    return {LightShadows::None, LightShadows::Soft};
}

// The sun (directional, shining along the object's +Z) or a point light
// with a range, such as a headlight.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::Hex(0xfff1dc);
    float intensity = 1;
    float range = 10;
    LightShadows shadows = LightShadows::Soft;

    // "type" names the component in scene files, so the kind is "lightType".
    template <class V> void Fields(V& v) {
        v("lightType", type);
        v("color", color);
        v("intensity", intensity);
        v("range", range);
        v("shadows", shadows);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace furrow
