/*
 * Checks when particle systems play, emit, stop and count as alive, and when their particles die.
 * The fixture's system runs on engine steps at 60 a second, with parent and child systems added
 * where calls should spread down the hierarchy. The last test calls Simulate directly with uneven
 * steps and compares the particle count with a plain list of ages.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

// A rate of 20 a second and a lifetime of 0.5 s keep about 10 particles alive once the system has
// run for half a second. The settings are made after AddComponent and before the first step.
struct ParticleFixture : ::testing::Test {
    ParticleFixture() {
        fx = &GameObject::Create("HitFx")->AddComponent<ParticleSystem>();
        fx->main.duration = 1.f;
        fx->main.loop = false;
        fx->main.startLifetime = 0.5f;
        fx->emission.rateOverTime = 20.f;
    }
    Engine engine;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleFixture, StopsByItselfAfterItsDurationAndLastParticle) {
    EXPECT_TRUE(fx->isPlaying()) << "plays on activation";
    engine.StepFrames(30);
    EXPECT_TRUE(fx->isEmitting());
    EXPECT_NEAR(fx->time(), 0.5f, 1e-3f);
    EXPECT_NEAR(fx->particleCount(), 10, 1);

    engine.StepFrames(31); // past the 1 s duration
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying()) << "its last particles still live";
    EXPECT_TRUE(fx->IsAlive());

    // The last particles were born by 1 s and are gone by 1.5 s; 91 steps make 1.52 s. Only then
    // does the system change from playing to stopped by itself.
    engine.StepFrames(30); // they have lived their 0.5 s
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isStopped());
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());

    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->time(), 0.f);
}

TEST_F(ParticleFixture, LoopingPlaysOnAndStopClears) {
    fx->main.loop = true;
    // 200 steps are 3.33 s, so the time has wrapped past the 1 s duration three times.
    engine.StepFrames(200);
    EXPECT_TRUE(fx->isEmitting());
    EXPECT_LT(fx->time(), 1.f);
    EXPECT_NEAR(fx->particleCount(), 10, 1);

    fx->Stop();
    // After an explicit Stop, isPlaying is false at once even with particles left, whereas a
    // system that runs out stays playing until its last particle dies.
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_GT(fx->particleCount(), 0) << "stopping ends emission, particles die out";
    engine.StepFrames(31);
    EXPECT_EQ(fx->particleCount(), 0);

    fx->Play();
    engine.StepFrames(10);
    // Ten steps at this rate have produced about three particles; this mode removes them without
    // waiting for a step.
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleFixture, GameTimeUnscaledTimeChildrenAndReactivation) {
    auto* child = GameObject::Create("Sparks", &fx->gameObject());
    auto& sparks = child->AddComponent<ParticleSystem>();
    // The flag is cleared after AddComponent and still prevents the automatic start.
    sparks.main.playOnAwake = false;
    EXPECT_FALSE(sparks.isPlaying());
    fx->Stop();
    fx->Play();
    EXPECT_TRUE(sparks.isPlaying()) << "Play reaches the systems below";
    fx->Pause();
    EXPECT_TRUE(sparks.isPaused());
    fx->Play();
    EXPECT_FALSE(sparks.isPaused());

    Time::timeScale = 0.f;
    engine.StepFrames(30);
    EXPECT_EQ(fx->time(), 0.f) << "game time stands still";
    // Only the child changes to unscaled time, so it advances while the time scale is 0.
    sparks.main.useUnscaledTime = true;
    engine.StepFrames(30);
    EXPECT_NEAR(sparks.time(), 0.5f, 1e-3f);
    Time::timeScale = 1.f;

    fx->gameObject().SetActive(false);
    EXPECT_FALSE(fx->IsAlive());
    fx->gameObject().SetActive(true);
    EXPECT_TRUE(fx->isPlaying()) << "activation starts it again";
    // The parent's start on activation does not spread to the child as Play does; the child
    // follows its own playOnAwake.
    EXPECT_FALSE(sparks.isPlaying());
}

// Play, stop and the alive check reach systems any depth below, under an inactive object too, and
// leave them alone when asked for the system itself only.
TEST_F(ParticleFixture, PlayStopAndAliveReachSystemsAnyDepthBelow) {
    // The holder has no particle system itself, so the search has to pass through it to find the
    // smoke.
    auto* holder = GameObject::Create("Holder", &fx->gameObject());
    auto& smoke = GameObject::Create("Smoke", holder)->AddComponent<ParticleSystem>();
    smoke.main.playOnAwake = false;
    smoke.main.startLifetime = 0.5f;
    smoke.emission.rateOverTime = 20.f;
    holder->SetActive(false);
    // The parent has been playing since it was added, so both systems are brought to a known stop
    // first.
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->Play(false);
    EXPECT_FALSE(smoke.isPlaying());
    fx->Play(true);
    EXPECT_TRUE(smoke.isPlaying()) << "below an inactive object too";
    fx->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(fx->IsAlive(false));
    // No step has run since Play, so the smoke has no particles yet; playing is enough to count as
    // alive.
    EXPECT_TRUE(fx->IsAlive(true)) << "the system below still plays";
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_FALSE(fx->IsAlive(true));
}

// Particles die where the simple rule has them die (every age compared with the lifetime by itself),
// through lifetimes cut short and grown again, uneven steps, and a NaN step (its particles never die, and
// those born after them do).
TEST(ParticleAges, DieAsEveryAgeComparedByItself) {
    Engine engine;
    auto& fx = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    // The finite steps add up to less than 2 s, so this duration does not end the emission.
    fx.main.duration = 1000.f;
    fx.emission.rateOverTime = 37.f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float seconds, lifetime;
        // Emission is off for the NaN step because the reference's debt would otherwise become NaN
        // and stay so.
        bool emit;
    } steps[] = {{0.05f, 1.f, true},  {0.031f, 1.f, true}, {0.2f, 1.f, true},   {0.013f, 0.1f, true},
                 {0.07f, 0.1f, true}, {0.3f, 2.f, true},   {0.017f, 2.f, true}, {0.05f, 0.05f, true},
                 {0.1f, 1.f, true},   {nan, 1.f, false},   {0.04f, 1.f, true},  {0.4f, 0.2f, true},
                 {0.6f, 1.f, true},   {0.01f, 0.3f, true}};
    std::vector<float> ages; // the reference
    float debt = 0.f;
    for (const auto& s : steps) {
        fx.main.startLifetime = s.lifetime;
        fx.emission.enabled = s.emit;
        fx.Simulate(s.seconds);
        for (float& a : ages)
            a += s.seconds;
        // The current lifetime applies to particles already born. In the fourth step it drops to
        // 0.1: the two oldest, at 0.244 and 0.213 s, die, while the eight at 0.013 s stay. A NaN
        // age fails this comparison and is never removed.
        std::erase_if(ages, [&](float a) { return a >= s.lifetime; });
        if (s.emit) {
            // The fraction of a particle is carried over: 37 * 0.05 = 1.85 gives one birth and
            // leaves 0.85 for the next step. Births come after ageing and removal, so new
            // particles are still at age 0 when the step ends.
            debt += 37.f * s.seconds;
            const float whole = static_cast<float>(static_cast<int>(debt));
            debt -= whole;
            ages.insert(ages.end(), static_cast<std::size_t>(whole), 0.f);
        }
        ASSERT_EQ(fx.particleCount(), static_cast<int>(ages.size()))
            << "after a step of " << s.seconds << " s with a lifetime of " << s.lifetime;
    }
    // The particles alive during the NaN step are still there at the end.
    EXPECT_GT(fx.particleCount(), 0);
}

} // namespace
