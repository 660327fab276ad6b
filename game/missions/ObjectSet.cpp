/*
 * Sends the same flag to each object in turn.
 */
#include "game/missions/ObjectSet.h"

namespace furrow {

void ObjectSet::SetActive(bool active) const {
    for (const Ref<GameObject>& object : objects)
        if (object) object->SetActive(active);
}

} // namespace furrow
