#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace furrow {

// A point on the player's vehicle that dents the deformable meshes it
// passes; distances are measured from its surface, a sphere of Spacing.
class Deformer : public Component {
public:
    float _spacing = 0;
    bool _ignoreTransformed = true; // deforms standing still too
    bool _transformed = false;
    Vector3 _lastPosition;
    Quaternion _lastRotation;
    Vector3 _lastScale;

    template <class V> void Fields(V& v) {
        v("_spacing", _spacing);
        v("_ignoreTransformed", _ignoreTransformed);
        v("_transformed", _transformed);
    }

    virtual float Spacing() const { return _spacing; }
    virtual void SetSpacing(float spacing) { _spacing = spacing; }
    bool Transformed() const { return _transformed || _ignoreTransformed; }

    void Awake() override;
    void Update() override;
};

} // namespace furrow
