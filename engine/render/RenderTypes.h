#pragma once

namespace furrow {

// Registers the render components by the names scene files use.
void RegisterRenderTypes();

} // namespace furrow
