/*
 * Steps particle systems by hand and checks when they emit, when they count as playing and how
 * particles move. The fixture's Make builds a system with round numbers and Run advances it, so
 * except for the last test no world frame is involved. Playing and emitting are separate states,
 * and the tests tell them apart.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class Particles : public ::testing::Test {
protected:
    ParticleSystem& Make() {
        auto& ps = world.CreateObject("dust").AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.emissionRate = 10;
        ps.startLifetime = 1;
        return ps;
    }
    static void Run(ParticleSystem& ps, float seconds) {
        // The step count is truncated to whole steps of 0.02 s: 0.5 s is 25 steps, which at 10
        // particles a second gives about 5.
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i)
            ps.Simulate(0.02f);
    }
    World world;
};

TEST_F(Particles, PlayEmitsAndStopLetsTheLiveOnesFade) {
    ParticleSystem& ps = Make();
    Run(ps, 1);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    Run(ps, 0.5f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    ps.Stop();
    // Stop ends playing at once even though particles are still alive; they fade within their
    // lifetime of 1 s.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    const int left = ps.particleCount();
    EXPECT_GT(left, 0);
    Run(ps, 2);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, OneShotEndsAfterItsDurationLoopingGoesOn) {
    ParticleSystem& once = Make();
    once.looping = false;
    once.duration = 1;
    once.Play();
    Run(once, 1.1f);
    EXPECT_FALSE(once.isEmitting());
    // A one-shot that runs out, unlike a stopped one, keeps playing until its last particle dies.
    // Those born just before 1 s live until about 2 s.
    EXPECT_TRUE(once.isPlaying());
    Run(once, 2);
    EXPECT_FALSE(once.isPlaying());

    ParticleSystem& loop = Make();
    loop.duration = 1;
    loop.Play();
    Run(loop, 3);
    EXPECT_TRUE(loop.isEmitting());
    EXPECT_GT(loop.particleCount(), 0);
}

TEST_F(Particles, CountStaysUnderTheCapAndParticlesMoveAlongTheEmitter) {
    ParticleSystem& ps = Make();
    // 1000 a second over 0.2 s would be 200 particles, well beyond the cap of 50.
    ps.emissionRate = 1000;
    ps.maxParticles = 50;
    ps.spread = 0;
    ps.shapeRadius = 0;
    ps.gravity = {};
    ps.drag = 0;
    // A yaw of 90 degrees turns the forward axis +Z to +X. With no spread, gravity or drag the
    // whole start speed stays in x.
    ps.transform().SetEulerAngles({0, 90, 0});
    ps.Play();
    Run(ps, 0.2f);
    EXPECT_LE(ps.particleCount(), 50);
    for (auto& p : ps.particles()) {
        EXPECT_NEAR(p.velocity.x, ps.startSpeed, 1e-3f);
        EXPECT_GE(p.position.x, 0);
    }
}

TEST_F(Particles, PlayOnAwakeStartsWithTheScene) {
    auto& ps = world.CreateObject("smoke").AddComponent<ParticleSystem>();
    world.Frame(1.0 / 60);
    EXPECT_TRUE(ps.isPlaying());
}

} // namespace
} // namespace furrow::testing
