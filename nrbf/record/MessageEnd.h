/*
 * Closes the stream; the record is its code alone.
 */
#pragma once

namespace nrbf {

struct MessageEnd {
    bool operator==(const MessageEnd&) const = default;
};

} // namespace nrbf
