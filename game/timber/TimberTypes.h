#pragma once

namespace furrow {

// Registers the component types of log loads, lose zones, trees and
// breakable objects.
void RegisterTimberTypes();

} // namespace furrow
