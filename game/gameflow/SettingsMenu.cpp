/*
 * Shows the stored preferences and writes the player's changes back. Each setter stores its value
 * and then calls Refresh, which reads everything again, so the controls show what was stored and
 * not what was dragged. Refresh sets the controls without notifying, which keeps it from calling
 * the setters in a loop. The listeners are attached only while the panel is enabled.
 */
#include "game/gameflow/SettingsMenu.h"

#include "engine/data/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"
#include "game/presentation/PlayerSettings.h"
#include "game/profile/PlayerData.h"

#include <cmath>
#include <string>

namespace furrow {

void SettingsMenu::OnEnable() {
    Refresh();
    if (soundToggle) soundToggle->onValueChanged.Add(this, &SettingsMenu::SetSound);
    if (volumeSlider) volumeSlider->onValueChanged.Add(this, &SettingsMenu::SetVolume);
    if (shadowsToggle) shadowsToggle->onValueChanged.Add(this, &SettingsMenu::SetShadows);
}

void SettingsMenu::OnDisable() {
    if (soundToggle) soundToggle->onValueChanged.Remove(this, &SettingsMenu::SetSound);
    if (volumeSlider) volumeSlider->onValueChanged.Remove(this, &SettingsMenu::SetVolume);
    if (shadowsToggle) shadowsToggle->onValueChanged.Remove(this, &SettingsMenu::SetShadows);
}

void SettingsMenu::SetSteering(int type) {
    PlayerPrefs::SetInt(PlayerData::kSteeringType.name, type);
    // Without a profile object the preference is saved to the store directly.
    if (PlayerData* profile = PlayerData::instance.get())
        profile->SetSteeringType(type);
    else
        PlayerPrefs::Save();
    // In a game the driven vehicle steers the new way from now on.
    if (GameManager* game = GameManager::instance.get()) game->SetStereringType(type);
    Refresh();
}

void SettingsMenu::SetSound(bool on) {
    PlayerSettings::Set(PlayerSettings::kSound, on ? 1 : 0);
    Refresh();
}

void SettingsMenu::SetVolume(float fraction) {
    // Stored as a whole percentage, rounded: 0.456 becomes 46, where a plain cast would give 45.
    // Refresh then moves the slider to 0.46.
    PlayerSettings::Set(PlayerSettings::kSoundVolume, static_cast<int>(std::lround(fraction * 100)));
    Refresh();
}

void SettingsMenu::SetShadows(bool on) {
    PlayerSettings::Set(PlayerSettings::kShadows, on ? 1 : 0);
    Refresh();
}

void SettingsMenu::SetViewDistance(int level) {
    PlayerSettings::Set(PlayerSettings::kViewDistance, level);
    Refresh();
}

void SettingsMenu::Refresh() {
    // Steering types count from 1 and the marks from 0, so type 2 lights mark 1. View distance
    // levels already start at 0.
    Mark(steeringMarks, PlayerData::kSteeringType.Read() - 1);
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(PlayerSettings::kSound.Read() != 0);
    const int volume = PlayerSettings::kSoundVolume.Read();
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(static_cast<float>(volume) / 100);
    if (volumeText) volumeText->text = std::to_string(volume) + "%";
    if (shadowsToggle) shadowsToggle->SetIsOnWithoutNotify(PlayerSettings::kShadows.Read() != 0);
    Mark(viewDistanceMarks, PlayerSettings::kViewDistance.Read());
}

// A choice outside the list switches all marks off. An empty entry is skipped but keeps its place
// in the numbering.
void SettingsMenu::Mark(const std::vector<Ref<GameObject>>& marks, int chosen) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (GameObject* mark = marks[i].get()) mark->SetActive(static_cast<int>(i) == chosen);
}

} // namespace furrow
