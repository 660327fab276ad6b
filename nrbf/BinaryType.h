#pragma once
#include <cstdint>

namespace nrbf {

// How a member or an array element type is described on the wire.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

} // namespace nrbf
