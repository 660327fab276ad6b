#pragma once

namespace furrow {

// Registers the navigation components under the names scene files use.
void RegisterNavTypes();

} // namespace furrow
