#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace furrow {

// Parses JSON text from data files and scripts. A number that does not fit a
// double, or nesting deeper than kMaxDepth (which later code would walk
// recursively), is refused like a syntax error; the error names the line,
// the column and the entry ("objects/2/children/0").
class JsonReader {
public:
    static constexpr int kMaxDepth = 128;
    static bool Parse(const std::string& text, nlohmann::json& out, std::string& error);
};

} // namespace furrow
