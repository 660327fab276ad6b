#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace furrow {

// The rescue panel: a paid call that puts the vehicle back on a rescue point.
class RescueLogic : public Component {
public:
    static constexpr int kRescuePrice = 200;

    Ref<Button> callButton;

    template <class V> void Fields(V& v) { v("callButton", callButton); }
    template <class O> static void Operations(O& o) { o("PayForRescue", &RescueLogic::PayForRescue); }

    void PayForRescue();

    void OnEnable() override;
};

} // namespace furrow
