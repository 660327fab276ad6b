#pragma once
#include <string>

namespace nrbf {

// Why a stream was rejected; the message names the byte offset where the
// reader stopped when the fault is tied to one.
struct Error {
    std::string message;
};

} // namespace nrbf
