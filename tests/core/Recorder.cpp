/*
 * Keeps the journal and the actions in static storage shared by all recorders, so both last beyond
 * a test unless ResetClassState empties them.
 */
#include "tests/core/Recorder.h"

#include <utility>

namespace furrow::testing {

std::vector<std::string> Recorder::lines_;
std::map<std::string, std::function<void()>> Recorder::actions_;

void Recorder::Note(const std::string& line) {
    lines_.push_back(line);
    // Copied: the action may register or replace actions.
    if (auto it = actions_.find(line); it != actions_.end()) {
        auto action = it->second;
        action();
    }
}

void Recorder::On(const std::string& line, std::function<void()> action) {
    // A second action for the same line replaces the first.
    actions_[line] = std::move(action);
}

std::vector<std::string> Recorder::Take() { return std::exchange(lines_, {}); }

void Recorder::ResetClassState() {
    lines_.clear();
    actions_.clear();
}

} // namespace furrow::testing
