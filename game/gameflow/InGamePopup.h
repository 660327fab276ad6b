#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <string>

namespace furrow {

class TextMesh;

// A floating 3D text lent by the object pool (key "Popup"): rises from where
// it was shown, turned to the camera, fades at the end of its lifetime and
// goes back to the pool. Runs on game time, so it freezes while paused.
class InGamePopup : public Component {
public:
    static constexpr const char* kPoolKey = "Popup";
    static constexpr int kSortingOrder = 10;

    Ref<TextMesh> text;
    float TTL = 1.5f;      // lifetime when a caller passes 0
    float speed = 1;       // rising, units per second
    float fade_time = 1;   // the fade at the end of the lifetime
    Color color;           // of the current message
    float special_ttl = 0; // lifetime of the current message

    template <class V> void Fields(V& v) {
        v("text", text);
        v("TTL", TTL);
        v("speed", speed);
        v("fade_time", fade_time);
        v("color", color);
        v("special_ttl", special_ttl);
    }
    template <class O> static void Operations(O& o) { o("Show", &InGamePopup::Show); }

    // ttl 0 takes TTL.
    void Show(Vector3 point, Color col, const std::string& val, float ttl);

private:
    float Opacity(float t) const;
    void FaceCamera();
    Routine Float();

    RoutineId floating_;
};

// TextMesh's anchors share their name with the UI's, so the registration,
// which sits beside the UI types, must not need TextMesh: the type record is
// made in InGamePopup.cpp.
extern template ComponentType& ComponentTypeOf<InGamePopup>();

} // namespace furrow
