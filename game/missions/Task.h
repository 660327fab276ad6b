#pragma once
#include "engine/core/GameObject.h"
#include "game/missions/ItemType.h"
#include "game/missions/ObjectSet.h"
#include "game/profile/CarType.h"

#include <string>

namespace furrow {

// One mission as the level designer sets it up: a numbered level in mission
// mode or a side task in free ride. The default record is the empty task.
struct Task {
    Ref<Transform> position;
    float radius = 0;
    int reward = 0;
    std::string special_name;
    std::string description;
    Ref<Transform> startPosition;
    CarType carType = CarType::Traktor;
    ItemType actionRequired = ItemType::No;
    int quantityActionRequired = 0;
    ObjectSet setObjectsActiveForTask;
    ObjectSet setObjectsInactiveForTask;
    ObjectSet setObjectsInactiveAfterTask;
    ObjectSet setObjectsActiveAfterTask;

    template <class V> void Fields(V& v) {
        v("position", position);
        v("radius", radius);
        v("reward", reward);
        v("special_name", special_name);
        v("description", description);
        v("startPosition", startPosition);
        v("carType", carType);
        v("actionRequired", actionRequired);
        v("quantityActionRequired", quantityActionRequired);
        v("setObjectsActiveForTask", setObjectsActiveForTask);
        v("setObjectsInactiveForTask", setObjectsInactiveForTask);
        v("setObjectsInactiveAfterTask", setObjectsInactiveAfterTask);
        v("setObjectsActiveAfterTask", setObjectsActiveAfterTask);
    }

    // Only a placed zone with a positive radius gets a target zone and arrow.
    bool HasTargetZone() const;
    // The description as shown: designers write line breaks as "\n".
    std::string DisplayDescription() const;
};

} // namespace furrow
