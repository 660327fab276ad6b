/*
 * Builds the escaped copy in one pass over at most maxBytes of input, a byte at a time, then
 * closes the quote and marks a cut outside it.
 */
#include "nrbf/Quoted.h"

namespace nrbf {

std::string Quoted(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        // Plain char may be signed; without the cast a byte such as 0xE9 could turn negative and
        // index outside kHex. As unsigned it splits into 0xE and 0x9 and comes out as \xe9.
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte >= 0x7F) {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += static_cast<char>(byte);
            }
        }
    }
    out += '"';
    if (text.size() > maxBytes) out += "...";
    return out;
}

} // namespace nrbf
