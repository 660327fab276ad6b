#pragma once

namespace furrow {

// Registers the component types of the fields, the implements and the combine.
void RegisterFieldsTypes();

} // namespace furrow
