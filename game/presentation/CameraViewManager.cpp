/*
 * Cycles the camera through numbered views of the current vehicle, on the C key or back to the
 * start when the vehicle changes. ChangeCamera steps the number, refreshes what it knows of the
 * vehicle and asks Show to apply the view; a refusal moves it on to the next number. Views 0 and 1
 * are driven by the chase and orbit scripts, while the mounted views switch both off and hang the
 * camera on a transform.
 */
#include "game/presentation/CameraViewManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CameraSettings.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/CockpitMount.h"
#include "engine/vehicle/OrbitCamera.h"
#include "engine/vehicle/WheelMount.h"
#include "game/gameflow/GameManager.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {
Ref<Transform> Entry(const std::vector<Ref<Transform>>& list, int i) {
    // An index outside the list gives an empty ref, so a vehicle with no entry simply lacks that
    // mount.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : Ref<Transform>();
}
} // namespace

void CameraViewManager::Start() {
    const int car = PlayerData::currentCar;
    // Taken once, for the vehicle current at Start. Show uses the fourth, up and wheel refs only
    // to decide whether a view exists; the mount itself is searched for at each switch by MountOf.
    currentFourthCamTransform = Entry(FourthCamTransform, car);
    currentCabinaCamTransform = Entry(CabinaCamTransform, car);
    currentUpCamTransform = Entry(UpCamTransform, car);
    currentWheelCamTransform = Entry(WheelCamTransform, car);
    cameraChangeCount = 0;
    carCamera = GetComponent<ChaseCamera>();
    if (carCamera) target = carCamera->target;
    orbitScript = GetComponent<OrbitCamera>();
    if (!orbitScript) {
        orbitScript = &gameObject().AddComponent<OrbitCamera>();
        // An orbit script added here starts switched off, or it would move the camera together
        // with the chase script before view 1 is chosen.
        orbitScript->SetEnabled(false);
    }
    if (GameManager* gm = GameManager::instance.get()) {
        playerCar = gm->playerTransform;
        // A new vehicle brings the camera back behind it.
        gm->CarChanged.Add(this, &CameraViewManager::DefaultCamera);
    }
}

void CameraViewManager::OnDestroy() {
    if (GameManager* gm = GameManager::instance.get())
        gm->CarChanged.Remove(this, &CameraViewManager::DefaultCamera);
}

void CameraViewManager::Update() {
    if (Input::GetKeyDown(Key::C)) ChangeCamera();
}

void CameraViewManager::DefaultCamera() {
    // One past the last view, so the step in ChangeCamera wraps to 0, the chase view. If
    // enabledCams bars view 0, the next permitted view is taken.
    cameraChangeCount = kViews;
    ChangeCamera();
}

void CameraViewManager::ChangeCamera() {
    // Each skipped view moves on to the next, at most once round.
    for (int tries = 0; tries <= kViews; ++tries) {
        // Read again on each try because the vehicle may have changed. A target can come only from
        // carCamera, so past the next line carCamera is known to be set and is used without a
        // check.
        target = carCamera ? carCamera->target : Ref<Transform>();
        if (!target) return;
        cameraChangeCount = cameraChangeCount >= kViews - 1 ? 0 : cameraChangeCount + 1;
        // The list repeats when it is shorter than the number of views: {true, false} permits the
        // even views and bars the odd ones. The count in the loop ends the search when every entry
        // is false.
        if (!enabledCams.empty())
            for (int n = 0;
                 n < kViews && !enabledCams[static_cast<std::size_t>(cameraChangeCount) % enabledCams.size()];
                 ++n)
                cameraChangeCount = cameraChangeCount >= kViews - 1 ? 0 : cameraChangeCount + 1;
        // Has to run before Show, whose view 0 replaces these values for some vehicles. A vehicle
        // without settings leaves dist and height as they were.
        if (auto* settings = target->gameObject().GetComponent<CameraSettings>()) {
            dist = settings->distance;
            height = settings->height;
            carCamera->distance = dist;
            carCamera->height = height;
        }
        if (useOrbitCamera && orbitScript) {
            orbitScript->target = target;
            orbitScript->distance = dist;
        }
        if (auto* c = target->gameObject().GetComponentInChildren<CockpitMount>(true)) cockpitCamera = c;
        if (auto* w = target->gameObject().GetComponentInChildren<WheelMount>(true)) wheelCamera = w;
        if (Show(cameraChangeCount)) return;
    }
}

void CameraViewManager::SetCameras(bool chase, bool orbit) {
    // The scripts are never both on, as they would compete for the same transform. With both off,
    // the camera moves only with its parent.
    if (carCamera) carCamera->SetEnabled(chase);
    if (orbitScript) orbitScript->SetEnabled(orbit);
}

// Returns false when the vehicle or the settings lack this view, and does so before anything is
// changed, so ChangeCamera can try the next one.
bool CameraViewManager::Show(int view) {
    switch (view) {
    case 0: {
        SetCameras(true, false);
        // Lets go of any mount left from another view, since a parent's motion would add to that
        // of the chase script.
        transform().SetParent(nullptr);
        const std::string name = playerCar ? playerCar->gameObject().name() : std::string();
        // The name only has to contain the text, so a longer object name matches too. These
        // numbers override the distance and height from CameraSettings.
        if (name.find("PlayerHarvester") != std::string::npos) {
            carCamera->distance = 10;
            carCamera->height = 5.5f;
            carCamera->heightOffset = 3.38f;
        } else if (name.find("PlayerTracktor") != std::string::npos) {
            carCamera->distance = 10;
            carCamera->height = 5.5f;
            carCamera->heightOffset = 2.5f;
        }
        return true;
    }
    case 1:
        if (!useOrbitCamera) return false;
        SetCameras(false, true);
        transform().SetParent(nullptr);
        return true;
    case 2:
    case 3: {
        // The cast gives both branches the common type Component, as the two mounts are different
        // classes.
        Component* mark = view == 2 ? static_cast<Component*>(cockpitCamera.get()) : wheelCamera.get();
        if (!mark) return false;
        SetCameras(false, false);
        transform().SetParent(&mark->transform(), false);
        // The parent is already set, so this call only resets the local pose and the field of
        // view.
        Mount(nullptr);
        return true;
    }
    case 4:
        if (!currentFourthCamTransform) return false;
        SetCameras(false, false);
        Mount(MountOf(FourthCamTransform, true));
        return true;
    case 5:
    case 6:
        // Accepted without touching the camera: the step is used up and the picture stays as the
        // view before left it.
        return true;
    case 7:
        SetCameras(false, false);
        Mount(MountOf(CabinaCamTransform, false));
        return true;
    case 8:
        if (!currentUpCamTransform) return false;
        SetCameras(false, false);
        Mount(MountOf(UpCamTransform, false));
        return true;
    case 9:
        if (!currentWheelCamTransform) return false;
        SetCameras(false, false);
        Mount(MountOf(WheelCamTransform, false));
        return true;
    }
    return true;
}

// Finds the first active entry that belongs to the player's vehicle. With ownEntryDecides the
// entry itself must hang below the player. Otherwise the lists are paired by index: entry 2 of
// UpCamTransform counts as the player's when entry 2 of FourthCamTransform hangs below the player,
// wherever the mount itself hangs.
Transform* CameraViewManager::MountOf(const std::vector<Ref<Transform>>& list, bool ownEntryDecides) const {
    GameManager* gm = GameManager::instance.get();
    Transform* player = gm ? gm->playerTransform.get() : nullptr;
    if (!player) return nullptr;
    for (std::size_t a = 0; a < list.size(); ++a) {
        Transform* entry = list[a].get();
        Transform* owner = ownEntryDecides ? entry : Entry(FourthCamTransform, static_cast<int>(a)).get();
        if (entry && owner && entry->gameObject().activeInHierarchy() && owner->IsChildOf(*player))
            return entry;
    }
    return nullptr;
}

void CameraViewManager::Mount(Transform* mount) {
    // Without a matching mount the camera stays where it hangs.
    if (mount) transform().SetParent(mount, false);
    // Zeroed after the parent is set, because the pose is relative to it: the camera then sits
    // exactly on the mount and looks along it.
    transform().SetLocalPosition(Vector3::zero());
    transform().SetLocalRotation(Quaternion::identity());
    if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = 60;
}

} // namespace furrow
