/*
 * Appends single fields without checking that they form a valid record, so a test can stop a
 * stream anywhere.
 */
#pragma once
#include "nrbf/ByteWriter.h"

#include <string_view>
#include <vector>

namespace furrow::testing {

// Bytes put together by hand, for streams no record can express.
class RawStream {
public:
    RawStream& Header(std::int32_t majorVersion = 1) {
        out_.U8(0);
        // One type byte and four 32-bit values make 17 bytes; the first value names object 1 as
        // the root.
        out_.I32(1);
        out_.I32(-1);
        out_.I32(majorVersion);
        out_.I32(0);
        return *this;
    }
    RawStream& U8(std::uint8_t value) {
        out_.U8(value);
        return *this;
    }
    RawStream& I32(std::int32_t value) {
        out_.I32(value);
        return *this;
    }
    RawStream& Str(std::string_view text) {
        out_.String(text);
        return *this;
    }
    std::vector<std::uint8_t> Bytes() const { return out_.Bytes(); }

private:
    nrbf::ByteWriter out_;
};

} // namespace furrow::testing
