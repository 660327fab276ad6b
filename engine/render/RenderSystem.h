#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"

#include <memory>
#include <vector>

namespace furrow {

class World;
class Camera;
class Renderer;
class Light;
class RenderSettings;
class RenderTexture;
class Material;
class ShadowMap;
class InstanceBatcher;

// Draws every enabled camera after the late updates. Without a GL context
// (headless runs) it keeps its lists and draws nothing.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void LateFrame() override;
    // Off: keeps its lists and draws nothing, as without a context (the
    // frames nobody looks at while a script plays in a window).
    void SetDrawing(bool on) { drawing_ = on; }
    // Draws one camera into its target (or the window).
    void RenderCamera(Camera& camera);

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(RenderSettings& s);
    void Remove(RenderSettings& s);

    // Enabled cameras by depth, then by order of enabling.
    std::vector<Camera*> cameras() const;
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // The scene's settings, or the defaults when it has none.
    Environment& environment();
    Light* sun() const;

    // Counted since the start of the last LateFrame.
    int drawCalls() const;
    int batchedObjects() const;

private:
    void SetFrameGlobals();
    void SetLightGlobals(const Camera& camera);
    void Collect(Camera& camera, DrawList& list);
    void DrawSky();
    // Draws the sun's shadow map around what the camera sees nearby, unless
    // the quality lets the one drawn for it a frame ago serve again.
    void DrawShadows(Camera& camera, Light& sun);

    World& world_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
    Environment defaults_;
    DrawList list_;
    std::unique_ptr<ShadowMap> shadows_;
    const Camera* shadowCamera_ = nullptr;
    long shadowFrame_ = 0;
    std::unique_ptr<InstanceBatcher> batcher_;
    std::shared_ptr<Material> sky_;
    int frameDraws_ = 0;
    bool drawing_ = true;
};

} // namespace furrow
