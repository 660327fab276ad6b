/*
 * Decides whether a task has a usable zone and prepares its text for display.
 */
#include "game/missions/Task.h"

namespace furrow {

bool Task::HasTargetZone() const { return position && radius > 0; }

std::string Task::DisplayDescription() const {
    std::string text;
    text.reserve(description.size());
    for (std::size_t i = 0; i < description.size(); ++i) {
        // A backslash followed by n becomes one line break; any other backslash, even a final one,
        // is kept.
        if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += description[i];
        }
    }
    return text;
}

} // namespace furrow
