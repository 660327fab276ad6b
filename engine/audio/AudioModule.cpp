/*
 * Enters AudioSource in the component registry under its own name.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"

namespace furrow {

void AudioModule::Register() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

} // namespace furrow
