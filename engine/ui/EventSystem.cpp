/*
 * Compares the mouse and touches with the state kept per pointer in pointers_ and sends the
 * differences to UI components as events. Update picks the pointers with news and hands them to
 * Process, which raycasts once to get the chain of objects under the pointer. Process then works
 * in a fixed order: hover, press, drag, release. The press and drag targets are chosen at the
 * press and held until the release, so later events reach them even when the pointer has moved
 * elsewhere.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace furrow {

namespace {

// The hit object and its ancestors, nearest first.
std::vector<GameObject*> ChainAt(World& world, Vector2 position) {
    // Stays empty when no graphic is hit, which the callers treat as the pointer being over
    // nothing.
    std::vector<GameObject*> chain;
    if (Graphic* g = UiRaycaster::Raycast(UiTree::Of(world), position))
        for (Transform* t = &g->transform(); t; t = t->parent())
            chain.push_back(&t->gameObject());
    return chain;
}

// The components of go that handle H, while go is on.
template <class H> std::vector<Component*> HandlersOn(GameObject* go) {
    std::vector<Component*> out;
    if (!go || !go->activeInHierarchy() || go->destroying()) return out;
    for (auto& c : go->components())
        if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

// An object whose handlers of this kind are all disabled is passed over, so the event goes to an
// ancestor instead.
template <class H> GameObject* FirstWith(const std::vector<GameObject*>& chain) {
    for (GameObject* go : chain)
        if (!HandlersOn<H>(go).empty()) return go;
    return nullptr;
}

// Each handler is looked up again before it is called: an earlier one may
// have switched the object off.
template <class H, class F> void Send(GameObject* go, F call) {
    for (Component* c : HandlersOn<H>(go))
        if (go->activeInHierarchy() && c->isActiveAndEnabled()) call(*ComponentCast<H>(c));
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
}

} // namespace

EventSystem* EventSystem::current() {
    World* w = World::CurrentOrNull();
    return w ? w->FindObjectOfType<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 at;
    if (pointerId == PointerEventData::kMouse) {
        at = Input::mousePosition();
    } else {
        auto touch = Input::FindTouch(pointerId);
        if (!touch) return false;
        at = touch->position;
    }
    return UiRaycaster::Raycast(UiTree::Of(gameObject().world()), at) != nullptr;
}

void EventSystem::Update() {
    // A pointer that neither moved nor changed its buttons has nothing new
    // to tell: the UI under it is not looked up again.
    Pointer& mouse = pointers_[PointerEventData::kMouse];
    mouse.data.pointerId = PointerEventData::kMouse;
    Vector2 at = Input::mousePosition();
    bool pressed = Input::GetMouseButtonDown(0), released = Input::GetMouseButtonUp(0);
    // Until seen is set the mouse is processed even if it has not moved, so an object already
    // under it gets its enter event.
    if (!mouse.seen || at != mouse.last || pressed || released)
        Process(mouse, at, true, pressed, released, false);
    mouse.seen = true;

    for (const Touch& t : Input::touches()) {
        // A resting finger is skipped only once it is known; one first met while stationary still
        // has to enter what lies under it.
        if (t.phase == TouchPhase::Stationary && pointers_.contains(t.fingerId)) continue;
        Pointer& p = pointers_[t.fingerId];
        p.data.pointerId = t.fingerId;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Process(p, t.position, true, t.phase == TouchPhase::Began, ended, t.phase == TouchPhase::Canceled);
        if (ended) {
            // A finger that left the glass hovers over nothing.
            Process(p, t.position, false, false, false, false);
            // Finger ids can be reused, so the next touch with this id must start from a fresh
            // Pointer.
            pointers_.erase(t.fingerId);
        }
    }
}

void EventSystem::OnDisable() {
    for (auto& [id, p] : pointers_) {
        // An empty chain and canceled = true end the press and any drag without a click. Hover
        // with an empty chain then sends the exits.
        if (p.down) Release(p, {}, true);
        Hover(p, {});
    }
    pointers_.clear();
}

void EventSystem::Process(Pointer& p, Vector2 position, bool present, bool pressed, bool released,
                          bool canceled) {
    PointerEventData& e = p.data;
    e.delta = position - p.last;
    e.position = position;
    std::vector<GameObject*> chain =
        present ? ChainAt(gameObject().world(), position) : std::vector<GameObject*>{};
    // Hover goes before the press so that an object gets its enter event before its down event.
    Hover(p, chain);

    if (pressed && !p.down) {
        p.down = true;
        e.pressPosition = position;
        // A new finger has no earlier position to measure from. With a zero delta the drag step
        // below is skipped in the frame of the press.
        e.delta = Vector2::zero();
        e.dragging = false;
        // The nearest down handler becomes the press target. Only when there is none does the
        // nearest click handler take its place, so an object that handles clicks alone can still
        // be clicked.
        GameObject* press = FirstWith<PointerDownHandler>(chain);
        if (press)
            Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
        else
            press = FirstWith<PointerClickHandler>(chain);
        p.press = press;
        // Looked up separately from the press target: pressing a button inside a draggable panel
        // records the button as press and the panel as drag.
        p.drag = FirstWith<DragHandler>(chain);
        p.eligibleForClick = true;
    }

    if (p.down && e.delta != Vector2::zero()) {
        GameObject* drag = p.drag.get();
        if (drag && !e.dragging) {
            auto handlers = HandlersOn<DragHandler>(drag);
            // One handler that wants the threshold makes the whole object wait for it.
            bool threshold = std::any_of(handlers.begin(), handlers.end(), [](Component* c) {
                return ComponentCast<DragHandler>(c)->usesDragThreshold();
            });
            // Measured from the press position, not added up per frame: with a threshold of 10, a
            // pointer now 6 right and 8 up of the press has moved exactly 10 and starts the drag.
            float moved = (position - e.pressPosition).magnitude();
            if (!threshold || moved >= static_cast<float>(dragThreshold)) {
                e.dragging = true;
                Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(e); });
                // Dragging something else than what was pressed lets go of the press.
                if (GameObject* press = p.press.get(); press && press != drag) {
                    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
                    // The up event has just been sent; clearing press keeps Release from sending
                    // it a second time.
                    p.press = nullptr;
                    p.eligibleForClick = false;
                }
            }
        }
        // The frame that starts a drag sends OnBeginDrag and then OnDrag. The target is read again
        // because the handlers called above may have changed things.
        if (e.dragging && p.drag) Send<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.OnDrag(e); });
    }

    if (released && p.down) Release(p, chain, canceled);
    p.last = position;
}

void EventSystem::Hover(Pointer& p, const std::vector<GameObject*>& chain) {
    const PointerEventData& e = p.data;
    // Only the difference between the old and new chains is told. Moving from a label to an icon
    // in the same button exits the label and enters the icon, while the button hears nothing.
    auto before = p.entered;
    for (const Ref<GameObject>& r : before)
        if (GameObject* go = r.get(); go && std::find(chain.begin(), chain.end(), go) == chain.end())
            Send<PointerExitHandler>(go, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    // Outermost first, as the pointer crosses into nested objects.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!Contains(before, *it))
            Send<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
    p.entered.assign(chain.begin(), chain.end());
}

// Sends up, then click, then end of drag. The click needs the nearest click handler under the
// pointer to be the pressed object, so sliding off before letting go gives none. A drag on the
// pressed object itself does not rule out a click.
void EventSystem::Release(Pointer& p, const std::vector<GameObject*>& chain, bool canceled) {
    PointerEventData& e = p.data;
    GameObject* press = p.press.get();
    if (press) Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    if (press && p.eligibleForClick && !canceled && FirstWith<PointerClickHandler>(chain) == press)
        Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = p.drag.get(); drag && e.dragging)
        Send<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(e); });
    // Cleared after OnEndDrag, so the up, click and end handlers can still see that a drag was
    // under way.
    e.dragging = false;
    p.press = p.drag = nullptr;
    p.down = false;
}

} // namespace furrow
