#pragma once
#include "nrbf/DateTime.h"
#include "nrbf/Decimal.h"
#include "nrbf/PrimitiveType.h"
#include "nrbf/TimeSpan.h"

#include <cstdint>
#include <type_traits>
#include <variant>

namespace nrbf {

// One primitive value; the C++ type held decides the wire type (char16_t is a
// Char, std::int8_t an SByte, and so on).
class Primitive {
public:
    using Storage =
        std::variant<bool, std::uint8_t, char16_t, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                     std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

    // Only the exact alternative types convert, so that 'a' or 1L never pick a
    // wire type by accident.
    template <class T>
    static constexpr bool kHolds = []<class... A>(std::variant<A...>*) {
        return (std::is_same_v<T, A> || ...);
    }(static_cast<Storage*>(nullptr));

    Primitive() = default;
    template <class T>
    requires kHolds<std::remove_cvref_t<T>>
    Primitive(T&& value) // implicit on purpose: a value is its primitive
        : value_(std::forward<T>(value)) {}

    PrimitiveType Type() const;

    template <class T> const T* Get() const { return std::get_if<T>(&value_); }
    const Storage& Value() const { return value_; }

    bool operator==(const Primitive&) const = default;

private:
    Storage value_;
};

} // namespace nrbf
