#pragma once
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace furrow {

class Mesh;

// A ribbon through the positions, turned towards the camera, its width
// and colour running from start to end (ropes, winch cables).
class LineRenderer : public Renderer {
public:
    LineRenderer() {
        shader = "Sprite";
        castShadows = false;
    }
    std::vector<Vector3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    // Otherwise positions are in the object's local space.
    bool useWorldSpace = true;

    template <class V> void Fields(V& v) {
        RendererFields(v);
        v("positions", positions);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("useWorldSpace", useWorldSpace);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : n); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void Collect(const Camera& camera, DrawList& out) override;

protected:
    const char* defaultShader() const override { return "Sprite"; }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace furrow
