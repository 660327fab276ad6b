#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace furrow {

class Mesh;

// A small CPU particle emitter drawn as camera-facing soft quads: dust
// behind wheels, chaff behind the combine. Particles are born in a sphere
// of shapeRadius around the object and fly along its +Z within a cone of
// spread degrees; they live in world space, so a moving emitter leaves a trail.
class ParticleSystem : public Renderer {
public:
    ParticleSystem() {
        shader = "Sprite";
        castShadows = false;
    }
    bool looping = true;
    bool playOnAwake = true;
    float duration = 5;
    float startLifetime = 1.5f;
    float startSpeed = 2;
    float startSize = 0.4f, endSize = 1.2f;
    Color startColor = Color(0.8f, 0.7f, 0.55f, 0.6f);
    Color endColor = Color(0.8f, 0.7f, 0.55f, 0);
    float emissionRate = 20;
    int maxParticles = 300;
    Vector3 gravity{0, -0.5f, 0};
    float shapeRadius = 0.2f;
    float spread = 25;
    // Slows particles: the share of speed lost per second.
    float drag = 0.5f;

    template <class V> void Fields(V& v) {
        RendererFields(v);
        v("looping", looping);
        v("playOnAwake", playOnAwake);
        v("duration", duration);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("endSize", endSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("emissionRate", emissionRate);
        v("maxParticles", maxParticles);
        v("gravity", gravity);
        v("shapeRadius", shapeRadius);
        v("spread", spread);
        v("drag", drag);
    }

    void Play();
    // Ends emission; live particles fade out as they would.
    void Stop();
    void Clear();
    void Emit(int count);
    // True from Play until Stop, or until a one-shot's particles are gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    // Advances the particles (called each frame from Update).
    void Simulate(float dt);

    void Start() override;
    void Update() override;
    void Collect(const Camera& camera, DrawList& out) override;

    struct Particle {
        Vector3 position, velocity;
        float age, lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    const char* defaultShader() const override { return "Sprite"; }

private:
    float Random01();
    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0, emitDebt_ = 0;
    std::uint32_t rng_ = 0x9e3779b9u;
};

} // namespace furrow
