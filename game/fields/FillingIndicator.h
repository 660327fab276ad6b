#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A label in the world that turns as the camera turns, so that it reads
// from the driver's seat; far from the camera it turns less often.
class FillingIndicator : public Component {
public:
    static constexpr float kNearDistance = 90; // metres from the camera

    Ref<Transform> firstPersonCharCamera; // the camera of the character on foot
    Ref<Transform> cameraTransform;       // the camera faced at present
    Ref<Transform> objectTransform;
    Ref<GameObject> playerPerson;

    template <class V> void Fields(V& v) {
        v("firstPersonCharCamera", firstPersonCharCamera);
        v("cameraTransform", cameraTransform);
        v("objectTransform", objectTransform);
        v("playerPerson", playerPerson);
    }

    void Start() override;

private:
    static Transform* MainCamera();
    void Align();
    Routine AlignEvery();
};

} // namespace furrow
