#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace furrow {

class CarView;
class FirstPersonController;
class VehicleController;
class FirstPersonControllerGUI;

// The button that takes the player out of the driven vehicle and back in.
// Out: the vehicle stands on its brake, its controls go, the character
// steps out on the driver's side (the left) with the camera behind it and
// the on-foot controls on. In: the nearest of the player's vehicles on the
// farm within enterDistance of the character, which need not be the one it
// left; further away the player is told to walk up to one. The F key does
// the same on a desktop. A vehicle chosen in the garage while on foot is
// driven at once: the character goes.
class OnFootSwitch : public Component {
public:
    static constexpr const char* kTooFar = "Walk up to a vehicle to get in";

    Ref<FirstPersonControllerGUI> onFootGUI;
    Ref<Text> label;               // "GET OUT" while driving, "GET IN" on foot
    float enterDistance = 6;       // metres from the character to a vehicle's centre
    float stepAside = 2.5f;        // metres to the left of the vehicle's centre
    float cameraDistance = 4.5f;   // the camera behind the character, metres
    float cameraHeight = 2.6f;     // above its feet
    float cameraLookHeight = 1.4f; // where it looks, above its feet

    template <class V> void Fields(V& v) {
        v("onFootGUI", onFootGUI);
        v("label", label);
        v("enterDistance", enterDistance);
        v("stepAside", stepAside);
        v("cameraDistance", cameraDistance);
        v("cameraHeight", cameraHeight);
        v("cameraLookHeight", cameraLookHeight);
    }
    template <class O> static void Operations(O& o) {
        o("Switch", &OnFootSwitch::Switch);
        o("GetOut", &OnFootSwitch::GetOut);
        o("GetIn", &OnFootSwitch::GetIn);
        o("onFoot", &OnFootSwitch::onFoot);
    }

    void Switch();
    void GetOut();
    // False, with the message, when no vehicle is near enough.
    bool GetIn();
    bool onFoot() const;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    FirstPersonController* Person() const;
    CarView* NearestCar(const Transform& person) const;
    void SetLabel();
    void ShowCarControls(bool shown);
    void OnCarChanged();
    // The character off, the on-foot controls off, the camera as it was.
    void PutPersonAway(FirstPersonController& person);

    float carDistance_ = 0, carHeight_ = 0, carLookHeight_ = 0;
    Ref<VehicleController> left_; // the vehicle the character stepped out of
};

} // namespace furrow
