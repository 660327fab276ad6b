#pragma once

namespace furrow {

void RegisterAnimComponents();

} // namespace furrow
