/*
 * Appends strings, characters and primitive values to one growing buffer, so call order is wire
 * order. WritePrimitive picks the encoding from the alternative the variant holds and writes no
 * tag, so a reader must already know the type.
 */
#include "nrbf/ByteWriter.h"

namespace nrbf {

void ByteWriter::String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        // The narrowing cast keeps the low seven bits, and the set high bit says that more follow:
        // a length of 300 is written as AC 02.
        U8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::Utf8Char(char16_t value) {
    // A lone surrogate has no UTF-8 form; the platform's encoder writes U+FFFD.
    const std::uint32_t code = (value >= 0xD800 && value <= 0xDFFF) ? 0xFFFD : value;
    if (code < 0x80) {
        U8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
        U8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
        U8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
        U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
}

void ByteWriter::WritePrimitive(const Primitive& value) {
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // bool and char16_t are arithmetic too, so they must be matched before the last
            // branch, where Fixed would write a character as two raw bytes.
            if constexpr (std::is_same_v<T, bool>)
                U8(v ? 1 : 0);
            else if constexpr (std::is_same_v<T, char16_t>)
                Utf8Char(v);
            else if constexpr (std::is_same_v<T, Decimal>)
                String(v.text);
            else if constexpr (std::is_same_v<T, TimeSpan>)
                Fixed(v.ticks);
            else if constexpr (std::is_same_v<T, DateTime>)
                Fixed(v.raw);
            else
                Fixed(v);
        },
        value.Value());
}

} // namespace nrbf
