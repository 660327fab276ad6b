#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace furrow {

// A flat sprite that keeps facing the camera: the on-foot camera while the
// character walks, else the main one. It turns now and then, often when
// the camera is near and seldom when it is far, so a field of them costs
// next to nothing.
class BillboardSprite : public Component {
public:
    static constexpr float kNear = 90;

    Ref<Camera> firstPersonCharCamera;
    Ref<Transform> cameraTransform;
    Ref<Transform> objectTransform;
    Ref<GameObject> playerPerson;

    template <class V> void Fields(V& v) { v("firstPersonCharCamera", firstPersonCharCamera); }

    void Start() override;

private:
    Routine Face();
    void TurnToCamera();
};

} // namespace furrow
