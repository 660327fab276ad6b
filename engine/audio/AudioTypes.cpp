/*
 * Registers the sound components by name, and adds the master volume's reset to those
 * ClassState::ResetAll runs.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"

namespace furrow {

void RegisterAudioTypes() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<EngineSound>("EngineSound");
    ClassState::Register(&AudioSystem::ResetClassState);
}

} // namespace furrow
