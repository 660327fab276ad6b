/*
 * Reads JSON text while keeping track of the place reached, so that a refusal can say where it
 * happened. The library's parser sends its events to TrackingSax, which updates a stack of open
 * containers and passes them on to the library's own DOM builder. Returning false from an event
 * stops the parse, and the first failure is kept with the entry at that moment. Parse then hands
 * over the document or puts the error text together.
 */
#include "engine/core/JsonReader.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace furrow {

namespace {

using Json = nlohmann::json;

// Builds the document as the library's own reader does, keeping the entry
// being read and the depth.
class TrackingSax {
public:
    explicit TrackingSax(Json& out) : dom_(out, false) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value() && dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return Value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool key(Json::string_t& k) {
        levels_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() { return Close() && dom_.end_object(); }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() { return Close() && dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        // The library's position is cut because Parse puts its own in front. A number too large
        // for a double arrives here too, with a message that lacks this prefix.
        if (what.rfind("parse error at line", 0) == 0)
            if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        // The position is past the token; its start is what a reader looks for.
        Fail(what, position >= token.size() ? position - token.size() : 0);
        return false;
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& entry() const { return entry_; }
    // Where the token the parser stopped at begins, when it said.
    std::optional<std::size_t> position() const { return position_; }

private:
    struct Level {
        bool array = false;
        std::size_t count = 0; // elements begun, in an array
        std::string key;
    };
    std::string Entry() const {
        std::string s;
        // An outer array's current element was counted when it opened, hence count - 1. On a
        // failure at the start of the third object's "children" array, "objects" has count 3 and
        // gives 2, "children" has count 0 and gives 0: "objects/2/children/0".
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            // The innermost array's element being read is the next one.
            std::size_t index = i + 1 == levels_.size() ? l.count : l.count - 1;
            s += (s.empty() ? "" : "/") + (l.array ? std::to_string(index) : l.key);
        }
        return s;
    }

    bool Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
        return true;
    }
    bool Open(bool array) {
        // Checked before Value() counts the new container, so the entry names the element that
        // would have been opened. 128 open levels are accepted, the 129th is refused.
        if (static_cast<int>(levels_.size()) >= JsonReader::kMaxDepth) {
            Fail("nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
            return false;
        }
        Value();
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    void Fail(std::string what, std::optional<std::size_t> position = std::nullopt) {
        if (!error_.empty()) return;
        error_ = std::move(what);
        position_ = position;
        entry_ = Entry();
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Level> levels_;
    std::string error_, entry_;
    std::optional<std::size_t> position_;
};

// "line 3, column 14" of a byte offset.
std::string LineAndColumn(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    auto begin = text.begin(), end = text.begin() + static_cast<std::ptrdiff_t>(at);
    auto line = 1 + std::count(begin, end, '\n');
    auto lineStart =
        std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), '\n').base();
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

} // namespace

bool JsonReader::Parse(const std::string& text, Json& out, std::string& error) {
    Json doc;
    TrackingSax sax(doc);
    // The two flags ask for strict reading, where text after the document is an error, and for
    // comments to be refused.
    bool ok = Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, false);
    if (ok && !sax.failed()) {
        out = std::move(doc);
        return true;
    }
    std::string where;
    // A depth refusal has no position, so its text starts with "at " and the entry.
    if (auto at = sax.position()) where = LineAndColumn(text, *at);
    if (!sax.entry().empty()) where += (where.empty() ? "at " : ", at ") + sax.entry();
    error = (where.empty() ? "" : where + ": ") + sax.error();
    return false;
}

} // namespace furrow
