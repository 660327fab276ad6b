#pragma once
#include <string>

namespace furrow {

// A level as the farm's labels show it: 30 as "30%", 25.5 as "25.5%".
std::string Percent(float value);

} // namespace furrow
