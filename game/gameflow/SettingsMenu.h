#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace furrow {

// The settings panel of the menu and of the pause menu: the steering, the
// sound and the graphics, kept in the preference store. A steering chosen
// in a game is the driven vehicle's at once.
class SettingsMenu : public Component {
public:
    // Shown on the chosen one: steering wheel, tilt, buttons.
    std::vector<Ref<GameObject>> steeringMarks;
    Ref<Toggle> soundToggle;
    Ref<Slider> volumeSlider; // 0 to 1
    Ref<Text> volumeText;
    Ref<Toggle> shadowsToggle;
    // Shown on the chosen one: near, medium, far.
    std::vector<Ref<GameObject>> viewDistanceMarks;

    template <class V> void Fields(V& v) {
        v("steeringMarks", steeringMarks);
        v("soundToggle", soundToggle);
        v("volumeSlider", volumeSlider);
        v("volumeText", volumeText);
        v("shadowsToggle", shadowsToggle);
        v("viewDistanceMarks", viewDistanceMarks);
    }
    template <class O> static void Operations(O& o) {
        o("SetSteering", &SettingsMenu::SetSteering);
        o("SetSound", &SettingsMenu::SetSound);
        o("SetVolume", &SettingsMenu::SetVolume);
        o("SetShadows", &SettingsMenu::SetShadows);
        o("SetViewDistance", &SettingsMenu::SetViewDistance);
    }

    // 1 steering wheel, 2 tilt, 3 buttons.
    void SetSteering(int type);
    void SetSound(bool on);
    void SetVolume(float fraction);
    void SetShadows(bool on);
    // 0 near, 1 medium, 2 far.
    void SetViewDistance(int level);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The controls as the preferences stand.
    void Refresh();
    static void Mark(const std::vector<Ref<GameObject>>& marks, int chosen);
};

} // namespace furrow
