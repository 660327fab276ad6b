#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

class LineRenderer;

// A line between two points, drawn only while they are close enough to be
// one rope.
class Rope : public Component {
public:
    static constexpr float kMaxLength = 5; // metres

    Ref<Transform> startPosition, endPosition;
    float width = 0.05f;
    Ref<LineRenderer> line; // on the same object, taken at start

    template <class V> void Fields(V& v) {
        v("startPosition", startPosition);
        v("endPosition", endPosition);
        v("width", width);
    }

    // Stops drawing the rope for good (the load it held is lost).
    void Hide();

    void Start() override;
    void Update() override;

private:
    void Draw();
    bool hidden_ = false;
};

} // namespace furrow
