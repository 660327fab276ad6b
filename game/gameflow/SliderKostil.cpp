#include "game/gameflow/SliderKostil.h"

#include "engine/data/Log.h"
#include "engine/ui/Slider.h"

namespace furrow {

void SliderKostil::Start() {
    slider_ = GetComponent<Slider>();
    if (!slider_) {
        Log::Warning("SliderKostil: " + name() + " has no slider");
        return;
    }
    if (Transform* fill = transform().Find("Fill Area"))
        fillArea_ = &fill->gameObject();
    else
        Log::Warning("SliderKostil: " + name() + " has no \"Fill Area\"");
    Listen();
}

void SliderKostil::OnEnable() {
    // Before Start the slider is not known yet; Start listens then.
    if (slider_) Listen();
}

void SliderKostil::OnDisable() {
    // Only this fix's listener: others on the slider keep theirs.
    if (slider_) slider_->onValueChanged.Remove(this, &SliderKostil::OnValueChanged);
}

void SliderKostil::Listen() {
    slider_->onValueChanged.Remove(this, &SliderKostil::OnValueChanged);
    slider_->onValueChanged.Add(this, &SliderKostil::OnValueChanged);
    OnValueChanged(slider_->value());
}

void SliderKostil::OnValueChanged(float value) {
    if (fillArea_) fillArea_->SetActive(static_cast<double>(value) >= kShowFrom);
}

} // namespace furrow
