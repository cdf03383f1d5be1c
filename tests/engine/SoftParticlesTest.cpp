/*
 * Follows a cloud of sized particles through its life and checks what `Particles` hands out for
 * drawing. `Smoke` sets up the effect without starting it, so a test can still change a field
 * before calling Play. The tests then advance the World in fixed frames and read the cloud into a
 * vector they own, checking motion, size, alpha, repeatability and reuse of that vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::World;

namespace {

constexpr double kFrame = 0.02;

/// A smoke puff: one second of emission, particles living two seconds, rising and spreading.
ParticleSystem& Smoke(World& world) {
    GameObject& object = world.CreateObject("Smoke");
    object.SetActive(false);
    ParticleSystem& smoke = object.AddComponent<ParticleSystem>();
    smoke.loop = false;
    smoke.duration = 1;
    smoke.playOnAwake = false;
    smoke.emissionRate = 20;
    smoke.startLifetime = 2;
    smoke.startSize = 0.4f;
    smoke.endSize = 2.4f;
    smoke.velocity = {0, 1};
    smoke.spread = 0.5f;
    smoke.fadeIn = 0.1f;
    smoke.endAlpha = 0;
    object.SetActive(true);
    return smoke;
}

void Advance(World& world, double seconds) {
    world.Run(seconds, kFrame);
}

TEST(SoftParticles, RiseSpreadGrowAndFadeOverTheirLife) {
    World world;
    ParticleSystem& smoke = Smoke(world);
    smoke.Play();
    Advance(world, 1.0);
    std::vector<Particle> cloud;
    smoke.Particles(cloud);
    ASSERT_EQ(static_cast<int>(cloud.size()), smoke.ParticleCount());
    // About 20 are born in one second at a rate of 20; 15 leaves room for how the first and last
    // ones fall.
    ASSERT_GE(cloud.size(), 15u);
    // Newest first: the newest stands near the object, small; the oldest has risen and grown.
    const Particle& newest = cloud.front();
    const Particle& oldest = cloud.back();
    // One is born every 0.05 s and rises one unit a second, so the newest has hardly left the
    // object.
    EXPECT_LT(newest.offset.y, 0.1f);
    EXPECT_GT(oldest.offset.y, 0.7f);
    EXPECT_LT(newest.size, oldest.size);
    EXPECT_NEAR(oldest.size, 1.4f, 0.1f) << "half its life: half way from 0.4 to 2.4";
    // Not in one column: some drift left, some right.
    const auto [left, right] = std::minmax_element(
        cloud.begin(), cloud.end(),
        [](const Particle& a, const Particle& b) { return a.offset.x < b.offset.x; });
    EXPECT_LT(left->offset.x, -0.05f);
    EXPECT_GT(right->offset.x, 0.05f);
    // Near the end of their life they have faded.
    Advance(world, 1.8);
    // At 2.8 s only particles born after 0.8 s are left, so each has used up at least 1.8 of its 2
    // seconds.
    smoke.Particles(cloud);
    ASSERT_FALSE(cloud.empty());
    EXPECT_LT(cloud.back().alpha, 0.2f);
    // Now at 3.1 s: the last birth was at about 1 s, and a life lasts 2.
    Advance(world, 0.3);
    smoke.Particles(cloud);
    EXPECT_TRUE(cloud.empty()) << "the puff is over";
}

TEST(SoftParticles, AParticleFadesInAtBirth) {
    World world;
    ParticleSystem& smoke = Smoke(world);
    smoke.Play();
    Advance(world, 0.1);
    std::vector<Particle> cloud;
    smoke.Particles(cloud);
    ASSERT_FALSE(cloud.empty());
    // At 20 births a second the newest is no more than about 0.05 s old here.
    EXPECT_LT(cloud.front().alpha, 0.5f) << "a particle just born is still faint";
}

TEST(SoftParticles, TheSameMomentShowsTheSameCloud) {
    World world;
    ParticleSystem& smoke = Smoke(world);
    smoke.Play();
    Advance(world, 0.8);
    std::vector<Particle> first;
    std::vector<Particle> again;
    smoke.Particles(first);
    // No step lies between the two calls, so reading the cloud must neither advance it nor draw
    // new random numbers; hence the exact comparison.
    smoke.Particles(again);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].offset.x, again[i].offset.x);
        EXPECT_EQ(first[i].offset.y, again[i].offset.y);
    }
}

TEST(SoftParticles, ABufferKeptByTheCallerIsReusedFrameAfterFrame) {
    World world;
    ParticleSystem& smoke = Smoke(world);
    // Without looping the puff would be over after 3 seconds, and this test runs to 4.5.
    smoke.loop = true;
    smoke.Play();
    // Longer than one lifetime, so births and deaths balance at about 20 x 2 = 40 particles.
    Advance(world, 2.5);
    // Room for far more than the cloud: a buffer made anew would come back smaller.
    std::vector<Particle> cloud;
    cloud.reserve(1000);
    const Particle* storage = cloud.data();
    for (int frame = 0; frame < 100; ++frame) {
        world.Step(kFrame);
        smoke.Particles(cloud);
        ASSERT_FALSE(cloud.empty());
        ASSERT_EQ(cloud.data(), storage) << "frame " << frame;
        ASSERT_EQ(cloud.capacity(), 1000u) << "frame " << frame;
    }
}

TEST(SoftParticles, AnEffectWithoutASizeIsLeftToTheFrontend) {
    World world;
    ParticleSystem& burst = Smoke(world);
    burst.startSize = 0;
    burst.Play();
    Advance(world, 0.5);
    EXPECT_GT(burst.ParticleCount(), 0);
    // Starts with one entry, so an empty result shows that the call clears what the caller left in
    // it.
    std::vector<Particle> cloud{Particle{}};
    burst.Particles(cloud);
    EXPECT_TRUE(cloud.empty());
}

}  // namespace
