#pragma once
#include <concepts>

namespace furrow {

// The values an enum read from data may take, first to last. Each such enum
// declares them beside itself (found by argument-dependent lookup):
//   constexpr EnumBounds<CarType> FieldEnumBounds(CarType) { return {CarType::Traktor, CarType::MilkTruck}; }
template <class E> struct EnumBounds { E first, last; };

template <class E>
concept HasEnumBounds = requires(E e) {
    { FieldEnumBounds(e) } -> std::same_as<EnumBounds<E>>;
};

} // namespace furrow
