#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

#include <map>
#include <vector>

namespace furrow {

class GameObject;

// Turns the mouse and touches into pointer events for UI objects, once a
// frame in its Update. Every scene has one; the game checks for it and asks
// whether a finger is over the UI before treating it as a touch on the world.
class EventSystem : public Component {
public:
    // Screen pixels a pointer moves before a drag starts.
    int dragThreshold = 10;

    template <class V> void Fields(V& v) { v("dragThreshold", dragThreshold); }

    // The first active event system of the current world, if any.
    static EventSystem* current();
    // True when the finger (or, for PointerEventData::kMouse, the mouse) is
    // over a graphic that takes pointer hits. A finger not touching is not over anything.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouse) const;

    void Update() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        Vector2 last;
        std::vector<Ref<GameObject>> entered;
        Ref<GameObject> press, drag;
        bool eligibleForClick = false;
        bool down = false;
        bool seen = false;
    };
    void Process(Pointer& p, Vector2 position, bool present, bool pressed, bool released, bool canceled);
    void Hover(Pointer& p, const std::vector<GameObject*>& chain);
    void Release(Pointer& p, const std::vector<GameObject*>& chain, bool canceled);

    std::map<int, Pointer> pointers_;
};

} // namespace furrow
