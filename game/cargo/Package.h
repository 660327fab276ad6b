#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace furrow {

// A hay bale or feed package that can be taken away and shown again where
// it first stood.
class Package : public Component {
public:
    // Back to where and under what it started, switched off.
    void ResetState();

    template <class O> static void Operations(O& o) { o("ResetState", &Package::ResetState); }

    void Start() override;

private:
    Vector3 _defaultPosition;
    Ref<Transform> _defaultParent;
};

} // namespace furrow
