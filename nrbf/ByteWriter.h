#pragma once
#include "nrbf/Primitive.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nrbf {

// Appends little-endian values to a growing buffer.
class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void I32(std::int32_t value) { Fixed(value); }
    template <class T>
    requires std::is_arithmetic_v<T>
    void Fixed(T value) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        std::memcpy(bytes_.data() + at, &value, sizeof(T));
    }

    // The byte length 7 bits at a time, low group first, then the bytes.
    void String(std::string_view text);
    // One value without its type code.
    void WritePrimitive(const Primitive& value);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Utf8Char(char16_t value);

    std::vector<std::uint8_t> bytes_;
};

} // namespace nrbf
