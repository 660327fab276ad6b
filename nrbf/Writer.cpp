/*
 * Chains the graph encoder to the record writer, or skips the encoder when the caller already has
 * records.
 */
#include "nrbf/Writer.h"

#include "nrbf/GraphEncoder.h"
#include "nrbf/RecordWriter.h"

namespace nrbf {

std::vector<std::uint8_t> Writer::Write(const ObjectGraph& graph) {
    return RecordWriter::Write(GraphEncoder::Encode(graph));
}

std::vector<std::uint8_t> Writer::WriteRecords(const std::vector<Record>& records) {
    return RecordWriter::Write(records);
}

} // namespace nrbf
