#pragma once

namespace furrow {

void RegisterAnimTypes();

} // namespace furrow
