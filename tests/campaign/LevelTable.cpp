/*
 * Reads the table of mission levels out of a Markdown readme and turns each level line into a
 * LevelRow. ReadLevelTable finds the section and its rows, Cells splits a row, and Row converts
 * the cells with the small parsers above it. Malformed cells throw, and the error is passed on
 * together with the row it came from.
 */
#include "tests/campaign/LevelTable.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace furrow::testing {

namespace {

// Text of blanks only becomes empty: the first erase removes everything. The carriage return is
// cut for files with Windows line ends.
std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t\r") + 1);
    return s;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');)
        cells.push_back(Trim(cell));
    // Blanks after the closing bar would otherwise count as one more cell.
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

std::string Unquoted(const std::string& cell) {
    if (cell.size() < 2 || cell.front() != '`' || cell.back() != '`')
        throw std::runtime_error("expected a `name`, found \"" + cell + "\"");
    return cell.substr(1, cell.size() - 2);
}

// Every "(x, y)" in the text.
std::vector<LevelRow::Point> Points(const std::string& text) {
    std::vector<LevelRow::Point> out;
    for (std::size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
        LevelRow::Point p{};
        char close = 0;
        // Three conversions mean both numbers and the character right after them were read, so
        // "(3, 4)" counts and "(3, 4 m)" does not. The second number is stored as z.
        if (std::sscanf(text.c_str() + at, "(%f, %f%c", &p.x, &p.z, &close) == 3 && close == ')')
            out.push_back(p);
    }
    return out;
}

float Heading(const std::string& text) {
    // Matches the word anywhere in the text, in the map's alphabetical order, so "north-east"
    // would give 90 for east.
    static const std::map<std::string, float> headings{
        {"north", 0}, {"east", 90}, {"south", 180}, {"west", 270}};
    for (const auto& [name, degrees] : headings)
        if (text.find(name) != std::string::npos) return degrees;
    throw std::runtime_error("no heading in \"" + text + "\"");
}

LevelRow Row(const std::vector<std::string>& c) {
    if (c.size() != 8) throw std::runtime_error("a level row has 8 cells, found " + std::to_string(c.size()));
    LevelRow row;
    row.level = std::stoi(c[0]);
    row.kind = Unquoted(c[1]);
    row.vehicle = Unquoted(c[2]);
    row.quantity = std::stoi(c[3]);
    row.reward = std::stoi(c[4]);
    // An empty cell is allowed and leaves the timer at the default of LevelRow.
    if (!c[5].empty()) row.timer = std::stof(c[5]);
    std::vector<LevelRow::Point> start = Points(c[6]);
    if (start.size() != 1) throw std::runtime_error("a start is one point, found \"" + c[6] + "\"");
    row.start = start.front();
    row.heading = Heading(c[6]);
    row.place = c[7].substr(0, c[7].find('('));
    row.where = Points(c[7]);
    row.route = c[7].find("route") != std::string::npos;
    if (row.where.empty()) throw std::runtime_error("no place in \"" + c[7] + "\"");
    return row;
}

} // namespace

std::vector<LevelRow> ReadLevelTable(const std::filesystem::path& readme) {
    std::ifstream in(readme);
    if (!in) throw std::runtime_error("cannot read " + readme.string());
    std::vector<LevelRow> rows;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Another heading of the same level ends the section, while a "### " heading does not. The
        // title must match exactly.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Mission levels";
        if (!inSection || line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells = Cells(line);
        // Skips the table's header, whose first cell does not begin with a digit. The cast is
        // needed because isdigit is undefined for negative char values.
        if (cells.empty() || cells[0].empty() || !std::isdigit(static_cast<unsigned char>(cells[0][0])))
            continue;
        try {
            rows.push_back(Row(cells));
        } catch (const std::exception& e) {
            throw std::runtime_error("level table row \"" + line + "\": " + e.what());
        }
    }
    return rows;
}

} // namespace furrow::testing
