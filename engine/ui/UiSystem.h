#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTree.h"

#include <cstdint>
#include <vector>

namespace furrow {

class World;
class Canvas;
class Scene;

// The UI of a world: the canvases that are on (each registers itself while
// enabled) and their laid-out tree, built when first asked for after a
// frame ends and then shared by the pointer and the drawing.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // The tree of the last frame's end, or of now when something changed
    // since: what the player sees, for the pointer and the drawing.
    const UiTree& Tree();
    // The tree as the objects are this moment.
    const UiTree& Rebuild();

    // How many times the tree was built.
    long builds() const { return builds_; }

    void EndFrame() override { stale_ = true; }

private:
    struct Entry {
        Canvas* canvas;
        const Scene* scene;
        std::size_t index; // in its scene's objects: the order among equal sorting orders
    };
    void Build();
    bool OrderChanged() const;
    void SortCanvases();

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Entry> ordered_;
    UiTree tree_;
    std::uint64_t builtAfter_ = 0;
    Vector2 builtFor_; // the screen size
    long builds_ = 0;
    bool stale_ = true, reorder_ = true;
};

} // namespace furrow
