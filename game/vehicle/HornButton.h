#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

namespace furrow {

// The on-screen horn: sounds, over and over, for as long as a finger holds
// the button.
class HornButton : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Ref<Button> hornBtn;
    Ref<AudioSource> hornSound;
    bool playSound = false;

    template <class V> void Fields(V& v) {
        v("hornBtn", hornBtn);
        v("hornSound", hornSound);
        v("playSound", playSound);
    }

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

} // namespace furrow
