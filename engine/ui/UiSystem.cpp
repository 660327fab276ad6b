/*
 * Keeps the registered canvases and builds one shared UI tree from them. Add and Remove mark it
 * stale; Tree builds when needed, while Rebuild does so on every call. Both return a reference to
 * the same tree, which the next build overwrites.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace furrow {

void UiSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    stale_ = reorder_ = true;
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    stale_ = reorder_ = true;
}

const UiTree& UiSystem::Tree() {
    // The tree holds raw object pointers and depends on the screen size, so a destruction or a
    // resize forces a build even in mid-frame.
    if (stale_ || builtAfter_ != world_.destructions() || builtFor_ != Canvas::screenSize()) Build();
    return tree_;
}

const UiTree& UiSystem::Rebuild() {
    Build();
    return tree_;
}

bool UiSystem::OrderChanged() const {
    return std::any_of(ordered_.begin(), ordered_.end(),
                       [](const Entry& e) { return e.canvas->gameObject().scene() != e.scene; });
}

void UiSystem::SortCanvases() {
    ordered_.clear();
    for (Canvas* c : canvases_) {
        const Scene* scene = c->gameObject().scene();
        std::size_t index = 0;
        if (scene) {
            const auto& objects = scene->objects();
            auto it = std::find_if(objects.begin(), objects.end(),
                                   [c](const auto& o) { return o.get() == &c->gameObject(); });
            index = static_cast<std::size_t>(it - objects.begin());
        }
        ordered_.push_back({c, scene, index});
    }
    reorder_ = false;
}

void UiSystem::Build() {
    // reorder_ must be tested first: after Remove, ordered_ still holds the removed canvas, and
    // the short circuit keeps OrderChanged from reading through that pointer.
    if (reorder_ || OrderChanged()) SortCanvases();
    const Scene* loaded = &world_.activeScene();
    std::vector<const Entry*> roots;
    for (const Entry& e : ordered_) {
        GameObject& go = e.canvas->gameObject();
        if (go.activeInHierarchy() && !go.destroying() && e.canvas->isRootCanvas()) roots.push_back(&e);
    }
    // By sorting order, then the loaded scene before the persistent one, then scene order.
    std::stable_sort(roots.begin(), roots.end(), [loaded](const Entry* a, const Entry* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        // With equal sorting orders, a canvas outside the loaded scene comes later and so is drawn
        // over those in it.
        bool al = a->scene == loaded, bl = b->scene == loaded;
        if (al != bl) return al;
        return a->index < b->index;
    });
    tree_.Clear();
    for (const Entry* e : roots)
        tree_.Add(e->canvas->gameObject(), UiLayout::Root(*e->canvas));
    ++builds_;
    builtAfter_ = world_.destructions();
    builtFor_ = Canvas::screenSize();
    stale_ = false;
}

} // namespace furrow
