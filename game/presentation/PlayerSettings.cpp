/*
 * Keeps no copy of the choices: each getter asks the preference store again.
 */
#include "game/presentation/PlayerSettings.h"

#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"

#include <iterator>

namespace furrow {

int PlayerSettings::Key::Read() const { return PlayerPrefs::GetInt(name, defaultValue); }

void PlayerSettings::Set(const Key& key, int value) {
    // Stored before the announcement, as listeners such as SettingsApplier read the values back.
    PlayerPrefs::SetInt(key.name, value);
    PlayerPrefs::Save();
    Changed.Invoke();
}

float PlayerSettings::Volume() {
    // Off wins over the stored percentage, which is kept for later.
    if (kSound.Read() == 0) return 0;
    return Mathf::Clamp(static_cast<float>(kSoundVolume.Read()) / 100.0f, 0.0f, 1.0f);
}

float PlayerSettings::ViewDistance() {
    // A stored index out of range (an older or edited file) takes the nearest.
    const int last = static_cast<int>(std::size(kViewDistances)) - 1;
    // A stored -1 gives 250, a 7 gives 600.
    const int i = Mathf::Clamp(kViewDistance.Read(), 0, last);
    return kViewDistances[i];
}

void PlayerSettings::ResetClassState() { Changed.Clear(); }

} // namespace furrow
