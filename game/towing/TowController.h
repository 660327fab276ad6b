#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace furrow {

class Button;
class CarEvacuation;
class ConfigurableJoint;
class Rigidbody;
class Text;
class Timer;
class Tow;
class VehicleController;

// The tow truck's hitch: with both tips on one towable car, the attach
// button joins the car to carHand by a joint set up for the car's kind;
// switching towing off lets it go. Hard knocks while towing cost time on a
// running level timer.
class TowController : public Component {
public:
    static constexpr const char* ATTACH = "ATTACH";
    static constexpr const char* DETACH = "DETACH";
    static constexpr Vector3 KAMAZOFFSET{0, 1.5f, 7};
    static constexpr double kAttachWindow = 1; // game seconds after a press
    static constexpr float kCoolDown = 3;      // seconds after a release before the next coupling
    static constexpr float kKnockPause = 5;    // seconds between two counted knocks
    static constexpr float kHardKnock = 7;     // m/s of relative speed
    static constexpr float kKnockCost = 30;    // seconds off the level timer

    Vector3 standartOffset;
    Ref<GameObject> carHand;
    Ref<Button> attachCar;
    Ref<Tow> towTipRight, towTipLeft;
    Ref<GameObject> towObject;
    Ref<Timer> timer;
    // Where a new tow joint sits on carHand, in its local frame.
    Vector3 hitchAnchor;

    Ref<CarEvacuation> car;
    Ref<ConfigurableJoint> joint1;
    float damageTimer = 5;
    float cullDownTimer = 3;
    Ref<Text> attachCarText;
    bool canAttach = false;

    template <class V> void Fields(V& v) {
        v("standartOffset", standartOffset);
        v("carHand", carHand);
        v("attachCar", attachCar);
        v("towTipRight", towTipRight);
        v("towTipLeft", towTipLeft);
        v("towObject", towObject);
        v("timer", timer);
        v("hitchAnchor", hitchAnchor);
    }
    template <class O> static void Operations(O& o) {
        o("ClickedAttach", &TowController::ClickedAttach);
        o("Coupled", &TowController::Coupled);
        o("HitchSeparation", &TowController::HitchSeparation);
    }

    // Arms the hitch for a second; on a coupled car it switches towing off,
    // which lets the car go.
    void ClickedAttach();
    bool Coupled() const;
    // Metres between the hitch and the towed car's tow point; 0 with nothing hitched.
    float HitchSeparation() const;
    // The row of the joint table for a towed body's object name, by the
    // first text it contains; -1 for none.
    static int JointRow(std::string_view objectName);
    // Sets joint up for body as the table says for body's name.
    static void SetUpJoint(ConfigurableJoint& joint, Rigidbody& body, Vector3 standartOffset);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Release();
    void Couple(GameObject& carObject);
    void ShowPanel();
    void PlayHitchSound();
    Routine CloseAttachWindow();

    Ref<VehicleController> vehicle_;
    bool subscribed_ = false;
};

} // namespace furrow
