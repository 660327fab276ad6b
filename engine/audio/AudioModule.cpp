/*
 * Makes the sound components known to ComponentRegistry under the names given here.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"

namespace furrow {

void AudioModule::Register() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<EngineSound>("EngineSound");
}

} // namespace furrow
