#pragma once
#include <stdexcept>
#include <string>

namespace nrbf {

// Thrown inside the decoding stages when the input breaks a rule; Reader
// turns it into an Error, so it never escapes the public entry points.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace nrbf
