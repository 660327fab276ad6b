#pragma once
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace furrow {

// An on-screen pedal: while a finger holds it, the named input axis reads
// value. Two pedals may share an axis (gas and brake on "Vertical"): the
// one pressed last wins, and letting it go hands the axis back to the one
// still held instead of dropping it to 0.
class AxisButton : public Selectable {
public:
    std::string axisName = "Vertical";
    float value = 1;

    template <class V> void Fields(V& v) {
        SelectableFields(v);
        v("axisName", axisName);
        v("value", value);
    }

    bool held() const { return held_; }
    // A fresh application: no pedal held.
    static void ResetClassState() { holding_.clear(); }

    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    void Release();

    bool held_ = false;
    // Held pedals of every axis, oldest press first.
    static inline std::vector<Ref<AxisButton>> holding_;
};

} // namespace furrow
