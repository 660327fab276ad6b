#pragma once

namespace furrow {

// Registers the UI component types by name for scene files and the runner.
void RegisterUiTypes();

} // namespace furrow
