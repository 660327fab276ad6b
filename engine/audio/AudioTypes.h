#pragma once

namespace furrow {

// Registers the audio component types by name for scene files and the runner.
void RegisterAudioTypes();

} // namespace furrow
