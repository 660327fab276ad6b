#pragma once
#include "engine/core/GameObject.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/CockpitMount.h"
#include "engine/vehicle/OrbitCamera.h"
#include "engine/vehicle/WheelMount.h"

#include <vector>

namespace furrow {

// Cycles the driving camera through its views: 0 the chase camera, 1 the
// orbit camera, 2 and 3 the cockpit and wheel marks of the followed vehicle,
// 4 and 7 to 9 the designer's mount points on each player vehicle (the lists
// run parallel to the in-game controller's vehicles); 5 and 6 leave the
// camera as it is.
class CameraViewManager : public Component {
public:
    static constexpr int kViews = 10;

    Ref<ChaseCamera> carCamera;
    Ref<OrbitCamera> orbitScript;
    Ref<CockpitMount> cockpitCamera;
    Ref<WheelMount> wheelCamera;
    std::vector<Ref<Transform>> FourthCamTransform, CabinaCamTransform, UpCamTransform, WheelCamTransform;
    Ref<Transform> currentFourthCamTransform, currentCabinaCamTransform, currentUpCamTransform,
        currentWheelCamTransform;
    bool useOrbitCamera = true;
    bool useFixedCamera = false;
    std::vector<bool> enabledCams;
    float dist = 10, height = 5;
    int cameraChangeCount = 0;
    Ref<Transform> target;
    Ref<Transform> playerCar;

    template <class V> void Fields(V& v) {
        v("carCamera", carCamera);
        v("orbitScript", orbitScript);
        v("FourthCamTransform", FourthCamTransform);
        v("CabinaCamTransform", CabinaCamTransform);
        v("UpCamTransform", UpCamTransform);
        v("WheelCamTransform", WheelCamTransform);
        v("useOrbitCamera", useOrbitCamera);
        v("useFixedCamera", useFixedCamera);
        v("enabledCams", enabledCams);
        v("cameraChangeCount", cameraChangeCount);
    }
    template <class O> static void Operations(O& o) {
        o("ChangeCamera", &CameraViewManager::ChangeCamera);
        o("DefaultCamera", &CameraViewManager::DefaultCamera);
    }

    // The next view the cycle may stop at.
    void ChangeCamera();
    // Back to the chase view (or the first enabled one after it).
    void DefaultCamera();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // False when the view is skipped.
    bool Show(int view);
    // The first entry of list that is on and, judged by the entry of the
    // same index of the fourth-view list, belongs to the driven vehicle.
    Transform* MountOf(const std::vector<Ref<Transform>>& list, bool ownEntryDecides) const;
    void Mount(Transform* mount);
    void SetCameras(bool chase, bool orbit);
};

} // namespace furrow
