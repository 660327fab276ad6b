#pragma once

namespace furrow {

// Registers the component types of the trailers and their cargo.
void RegisterCargoTypes();

} // namespace furrow
