/*
 * Checks one traffic node and returns the first problem found as text, or an empty string when
 * there is none.
 */
#include "game/traffic/Waypoint.h"

namespace furrow {

std::string Waypoint::CheckData() const {
    if (gameObject().tag() != "Node") return "a waypoint's object must be tagged \"Node\"";
    if (possibleNodes.empty() && !tripEnd) return "a dead end: no successor, and not marked as a trip end";
    for (std::size_t i = 0; i < possibleNodes.size(); ++i) {
        const Ref<GameObject>& next = possibleNodes[i];
        std::string which = "successor " + std::to_string(i);
        if (!next) return which + " is missing";
        if (next.get() == &gameObject()) return which + " is the node itself";
        // The null test has to come first, because this condition and the message both dereference
        // next.
        if (!next->GetComponent<Waypoint>() || next->tag() != "Node")
            return which + " (" + next->name() + ") is not a waypoint tagged \"Node\"";
    }
    return {};
}

} // namespace furrow
