#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace furrow {

// Hides a slider's fill area near the empty end, where the fill would show
// as a sliver: shown exactly when the value, in double precision, is at
// least 0.02.
class SliderKostil : public Component {
public:
    static constexpr double kShowFrom = 0.02; // fraction of the slider's range

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(float value);
    void Listen();

    Ref<Slider> slider_;
    Ref<GameObject> fillArea_;
};

} // namespace furrow
