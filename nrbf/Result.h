#pragma once
#include "nrbf/Error.h"

#include <utility>
#include <variant>

namespace nrbf {

// A value or the reason there is none. Decoders return this instead of
// throwing, so a damaged file is an ordinary outcome for the caller.
template <class T> class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only valid when Ok().
    T& Value() & { return std::get<0>(state_); }
    const T& Value() const& { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }

    // Only valid when !Ok().
    const Error& Failure() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

} // namespace nrbf
