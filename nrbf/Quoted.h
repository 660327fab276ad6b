#pragma once
#include <string>
#include <string_view>

namespace nrbf {

// Text from a stream made safe to put into a message: in double quotes, with
// quotes, backslashes, control and non-ASCII bytes written as escapes (a
// newline cannot split a log line, a terminal escape does not reach a
// terminal), and cut after maxBytes of the text with "..." behind it.
std::string Quoted(std::string_view text, std::size_t maxBytes = 64);

} // namespace nrbf
