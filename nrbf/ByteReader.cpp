/*
 * Turns raw bytes into typed values by moving one shared offset forward through the input. Reads
 * check the remaining length through Need before touching the bytes, so running short ends in a
 * DecodeError instead of a read past the end. ReadPrimitive picks the reader for a type code, and
 * the text, char and date readers also reject malformed values. A failure reports the current
 * offset, which already lies past whatever was consumed.
 */
#include "nrbf/ByteReader.h"

#include "nrbf/DecodeError.h"
#include "nrbf/Quoted.h"

#include <algorithm>

namespace nrbf {

namespace {

// Longest text a decimal can print as: 29 digits, a sign and a point, with room to spare.
constexpr std::size_t kMaxDecimalText = 64;

// Accepts an optional minus, at least one digit, and optionally a point followed by at least one
// digit. "-745.01" passes; "", "-", ".5", "5.", "+5" and "1e3" don't.
bool IsDecimalText(const std::string& text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == intStart) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    const std::size_t fracStart = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i == text.size() && i > fracStart;
}

} // namespace

void ByteReader::FailAt(std::size_t offset, const std::string& what) {
    throw DecodeError("at byte " + std::to_string(offset) + ": " + what);
}

void ByteReader::Need(std::size_t count) const {
    // Comparing with what is left, rather than adding count to the offset, can't overflow for a
    // huge count.
    if (count > Remaining())
        Fail("needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
}

std::uint8_t ByteReader::U8() {
    Need(1);
    return bytes_[offset_++];
}

std::string ByteReader::String(std::size_t maxBytes) {
    // 7 bits a byte, low group first; five bytes cover a non-negative int32.
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = U8();
        // Four earlier bytes gave 28 bits, so the fifth may add only 3 to stay within 31. The mask
        // also catches a continuation bit, which ends the loop here at the latest.
        if (shift == 28 && (byte & 0xF8) != 0) Fail("string length prefix exceeds 2^31 - 1");
        // The bytes AC 02 give 0x2C + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (length > maxBytes)
        Fail("string of " + std::to_string(length) + " bytes exceeds the limit of " +
             std::to_string(maxBytes));
    // The length is checked against the input before the string is built, so a false prefix can't
    // cause a large allocation.
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
}

char16_t ByteReader::Utf8Char() {
    const std::uint8_t lead = U8();
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    // Leads C0 and C1 could only start overlong forms, and F0 upwards lies beyond what one
    // char16_t holds.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else {
        Fail("char is not a UTF-8 sequence of the basic plane");
    }
    for (int i = 0; i < extra; ++i) {
        const std::uint8_t next = U8();
        if ((next & 0xC0) != 0x80) Fail("char has a broken UTF-8 sequence");
        // E2 82 AC builds up as 0x2, 0x82, then 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // The minimum matters for three-byte forms such as E0 80 80, which would otherwise decode to
    // 0.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF))
        Fail("char has an overlong or surrogate UTF-8 sequence");
    return static_cast<char16_t>(code);
}

Decimal ByteReader::DecimalText(std::size_t maxStringBytes) {
    Decimal value{String(std::min(maxStringBytes, kMaxDecimalText))};
    if (!IsDecimalText(value.text)) Fail("decimal text " + Quoted(value.text) + " is not a number");
    return value;
}

DateTime ByteReader::Date() {
    // Ticks() masks off the two kind bits, so only the date part is compared with the limit, while
    // the value returned keeps both.
    const DateTime value{Fixed<std::uint64_t>()};
    if (value.Ticks() > DateTime::kMaxTicks) Fail("date beyond year 9999");
    return value;
}

Primitive ByteReader::ReadPrimitive(PrimitiveType type, std::size_t maxStringBytes) {
    switch (type) {
    case PrimitiveType::Boolean: {
        const std::uint8_t byte = U8();
        if (byte > 1) Fail("boolean byte " + std::to_string(byte) + " is neither 0 nor 1");
        return byte == 1;
    }
    case PrimitiveType::Byte:
        return U8();
    case PrimitiveType::Char:
        return Utf8Char();
    case PrimitiveType::Decimal:
        return DecimalText(maxStringBytes);
    case PrimitiveType::Double:
        return Fixed<double>();
    case PrimitiveType::Int16:
        return Fixed<std::int16_t>();
    case PrimitiveType::Int32:
        return Fixed<std::int32_t>();
    case PrimitiveType::Int64:
        return Fixed<std::int64_t>();
    case PrimitiveType::SByte:
        return Fixed<std::int8_t>();
    case PrimitiveType::Single:
        return Fixed<float>();
    case PrimitiveType::TimeSpan:
        return TimeSpan{Fixed<std::int64_t>()};
    case PrimitiveType::DateTime:
        return Date();
    case PrimitiveType::UInt16:
        return Fixed<std::uint16_t>();
    case PrimitiveType::UInt32:
        return Fixed<std::uint32_t>();
    case PrimitiveType::UInt64:
        return Fixed<std::uint64_t>();
    // These two codes carry no untyped value, so they leave the switch and fail below.
    case PrimitiveType::Null:
    case PrimitiveType::String:
        break;
    }
    Fail("primitive type " + std::to_string(static_cast<int>(type)) + " holds no value");
}

} // namespace nrbf
