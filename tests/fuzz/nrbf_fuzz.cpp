// Feeds arbitrary bytes to the NRBF reader. Beyond not crashing, whatever the
// reader accepts must be something the writer can encode, and that encoding
// must read back and encode to the very same bytes.
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Tighter than the defaults so that one input stays cheap; the code paths are the same.
nrbf::Limits FuzzLimits() {
    nrbf::Limits limits;
    limits.maxObjects = 1u << 14;
    limits.maxStringBytes = 1u << 16;
    limits.maxArrayLength = 1u << 16;
    limits.maxValues = 1u << 16;
    limits.maxDepth = 32;
    return limits;
}

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "nrbf_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nrbf::Reader reader(FuzzLimits());
    const std::span<const std::uint8_t> input(data, size);

    auto records = reader.ReadRecords(input);
    if (records.Ok()) {
        const std::vector<std::uint8_t> written = nrbf::Writer::WriteRecords(records.Value());
        auto reread = reader.ReadRecords(written);
        if (!reread.Ok()) Broken("rewritten records do not read back", reread.Failure().message);
        if (nrbf::Writer::WriteRecords(reread.Value()) != written) Broken("records are not stable", "");
    } else if (records.Failure().message.empty()) {
        Broken("rejected without a reason", "");
    }

    auto graph = reader.Read(input);
    if (!graph.Ok()) return 0;
    const std::vector<std::uint8_t> once = nrbf::Writer::Write(graph.Value());
    auto again = reader.Read(once);
    if (!again.Ok()) Broken("an accepted graph does not read back", again.Failure().message);
    if (nrbf::Writer::Write(again.Value()) != once) Broken("encoding is not a fixed point", "");
    return 0;
}
