#pragma once
#include "engine/core/Event.h"

namespace furrow {

// The player's sound and graphics choices, kept in the preference store and
// announced on every change so that the scene follows at once.
class PlayerSettings {
public:
    struct Key {
        const char* name;
        int defaultValue;
        int Read() const;
    };
    static constexpr Key kSound{"Sound", 1};               // 1 on, 0 off
    static constexpr Key kSoundVolume{"SoundVolume", 100}; // percent
    static constexpr Key kShadows{"Shadows", 1};           // 1 on, 0 off
    static constexpr Key kViewDistance{"ViewDistance", 2}; // an index of kViewDistances
    // Metres the cameras see at the view distances Near, Medium and Far;
    // none sees further than its designer set.
    static constexpr float kViewDistances[] = {250, 400, 600};

    static inline Event<> Changed;

    // Writes the key and saves the preferences, then announces the change.
    static void Set(const Key& key, int value);
    // The master volume the sound choices give, 0 to 1.
    static float Volume();
    static float ViewDistance();
    static void ResetClassState();
};

} // namespace furrow
