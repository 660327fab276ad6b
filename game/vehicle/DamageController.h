#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/vehicle/CrashSensor.h"

#include <string>
#include <vector>

namespace furrow {

// The count of hard hits left on the listed mission levels: each hard knock
// of the driven vehicle takes one, shown on the panel as left/allowed, and
// the level is lost when none is left.
class DamageController : public Component {
public:
    static constexpr const char* kDamaged = "Damaged";

    Ref<GameObject> damageObj;
    Ref<Text> damageText;
    bool damageActive = false;
    std::vector<int> levels;
    Ref<CrashSensor> carEv; // the driven vehicle's, taken at start and on every vehicle switch
    int collisionsCount = 3;
    int durability = 0;

    template <class V> void Fields(V& v) {
        v("damageObj", damageObj);
        v("damageText", damageText);
        v("damageActive", damageActive);
        v("levels", levels);
        v("carEv", carEv);
        v("collisionsCount", collisionsCount);
        v("durability", durability);
    }
    template <class O> static void Operations(O& o) {
        o("HandleDamage", &DamageController::HandleDamage);
        o("DamageBlocker", &DamageController::DamageBlocker);
        o("Label", &DamageController::Label);
    }

    void HandleDamage();
    void DamageBlocker();
    std::string Label() const { return damageText ? damageText->text : std::string(); }

    void Start() override;
    void OnDestroy() override;

private:
    void ShowDurability();
    // Listens to the sensor of the vehicle now driven.
    void FollowDrivenVehicle();
    void Listen(CrashSensor* sensor);
};

} // namespace furrow
