/*
 * Simulates particles on the CPU and turns them into one mesh of camera-facing quads. Update hands
 * the frame time to Simulate, which ages and moves the live particles, removes the expired and
 * emits new ones; Collect then sorts them for the given camera and rebuilds the mesh. Simulate
 * does not depend on playing_, so particles left after Stop still age out.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {
// A white disc fading to transparent at its rim.
std::shared_ptr<Texture> SoftDisc() {
    // Built on the first call and then shared by every particle system.
    static std::shared_ptr<Texture> tex = [] {
        const int n = 32;
        auto t = std::make_shared<Texture>(n, n, TextureFormat::RGBA32);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1: with n 32, x 0 gives -0.96875 and x 31 gives
                // 0.96875.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = Mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                // Smooths the linear fall-off at both ends: a of 0.25 becomes about 0.16, while
                // 0.5 stays 0.5.
                t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
            }
        t->name = "SoftDisc";
        t->Apply();
        return t;
    }();
    return tex;
}
} // namespace

float ParticleSystem::Random01() {
    // xorshift32: cheap, and apart from the game's own random sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::Start() {
    // Mixes in the object's id so that emitters do not all repeat one sequence.
    rng_ ^= static_cast<std::uint32_t>(gameObject().instanceId() * 2654435761u);
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
    // Play during emission does not restart the clock.
    if (!emitting_) time_ = 0;
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    // Half-width of the square, one unit ahead, that directions are aimed through; 45 degrees
    // gives 1. The clamp keeps clear of 90, where the tangent has no limit.
    const float cone = std::tan(Mathf::Clamp(spread, 0.0f, 89.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Vector3 offset{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
        Vector3 local{(Random01() * 2 - 1) * cone, (Random01() * 2 - 1) * cone, 1};
        Vector3 dir = t.TransformDirection(local.normalized());
        float life = startLifetime * (0.75f + 0.5f * Random01());
        particles_.push_back({origin + offset * shapeRadius, dir * startSpeed, 0, life});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        // The floor of 0 stops a long step from reversing the motion: drag 0.5 over 3 seconds
        // would give a factor of -0.5.
        p.velocity = (p.velocity + gravity * dt) * std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
    }
    // Removed before emission, so the freed places count towards maxParticles in this same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        time_ += dt;
        // Carries the fraction between steps: a rate of 20 at 0.016 s adds 0.32, so the fourth
        // step reaches 1.28, emits one and keeps 0.28.
        emitDebt_ += emissionRate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
        if (!looping && time_ >= duration) emitting_ = false;
    }
    // A one-shot stays playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Collect(const Camera& camera, DrawList& out) {
    if (particles_.empty()) return;
    const Vector3 eye = camera.transform().position();
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    // Sorts pointers, leaving particles_ in its own order; they stay valid because nothing here
    // changes that vector.
    std::vector<const Particle*> order;
    order.reserve(particles_.size());
    for (auto& p : particles_)
        order.push_back(&p);
    // Far ones first, for blending.
    std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
        return (a->position - eye).sqrMagnitude() > (b->position - eye).sqrMagnitude();
    });
    MeshBuilder b;
    b.Reserve(order.size() * 2);
    for (const Particle* p : order) {
        float k = p->age / p->lifetime;
        float h = Mathf::LerpUnclamped(startSize, endSize, k) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, k);
        Vector3 r = right * h, u = up * h;
        // Bottom-left, top-left, top-right, bottom-right as the camera sees them, the clockwise
        // order the builder expects.
        b.AddQuadClockwise(p->position - r - u, p->position - r + u, p->position + r + u, p->position + r - u,
                           c, {0, 0}, {1, 1});
    }
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Particles";
        mesh_->MarkDynamic();
    }
    b.BuildInto(*mesh_);
    // The corners are already in world space, hence the identity matrix.
    out.Add({mesh_.get(), &MaterialFor(SoftDisc()), Matrix4x4::identity(), color, sortingOrder, false});
}

} // namespace furrow
