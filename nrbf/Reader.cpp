/*
 * Runs decoding in two stages, bytes to records and records to graph, and turns a DecodeError from
 * either into an Error.
 */
#include "nrbf/Reader.h"

#include "nrbf/DecodeError.h"
#include "nrbf/GraphDecoder.h"
#include "nrbf/RecordReader.h"

namespace nrbf {

Result<std::vector<Record>> Reader::ReadRecords(std::span<const std::uint8_t> bytes) const {
    try {
        return RecordReader(bytes, limits_).ReadStream();
    } catch (const DecodeError& error) {
        return Error{error.what()};
    }
}

Result<ObjectGraph> Reader::Read(std::span<const std::uint8_t> bytes) const {
    Result<std::vector<Record>> records = ReadRecords(bytes);
    // A first-stage failure is passed on as it is, and the graph stage does not run.
    if (!records) return records.Failure();
    try {
        return GraphDecoder::Decode(records.Value());
    } catch (const DecodeError& error) {
        return Error{error.what()};
    }
}

} // namespace nrbf
