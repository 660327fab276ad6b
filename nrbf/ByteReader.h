#pragma once
#include "nrbf/Primitive.h"
#include "nrbf/PrimitiveType.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian and read in place");

// Bounds-checked little-endian cursor over the input. Every read that would
// pass the end throws DecodeError naming the offset.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8();
    std::int32_t I32() { return Fixed<std::int32_t>(); }
    template <class T>
    requires std::is_arithmetic_v<T> T Fixed() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }

    // A string with its 7-bit encoded byte length in front, at most maxBytes long.
    std::string String(std::size_t maxBytes);
    // One value of a primitive type, as written untyped.
    Primitive ReadPrimitive(PrimitiveType type, std::size_t maxStringBytes);

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    // Throws DecodeError: "at byte <offset>: <what>".
    [[noreturn]] void Fail(const std::string& what) const { FailAt(offset_, what); }
    [[noreturn]] static void FailAt(std::size_t offset, const std::string& what);

private:
    void Need(std::size_t count) const;
    char16_t Utf8Char();
    Decimal DecimalText(std::size_t maxStringBytes);
    DateTime Date();

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

} // namespace nrbf
