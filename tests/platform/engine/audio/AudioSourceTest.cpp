/*
 * Checks the playback clock, pausing, automatic start and computed gain of AudioSource without
 * real sound. Clip lengths are registered by name, so no audio files are needed, and a null device
 * is expected. Playback follows the engine's steps at 60 a second but ignores the game's time
 * scale. Listener pause and volume are static and affect sources from outside, so the fixture
 * restores them after each test.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

namespace {

struct AudioFixture : ::testing::Test {
    // Lengths are registered before any clip is loaded. The source has playOnAwake turned off
    // before the first step, so it stays silent until a test calls Play.
    AudioFixture() {
        AudioClip::ClearCache();
        AudioClip::SetLength("Sounds/Shot", 0.5f);
        AudioClip::SetLength("Music/Calm", 2.f);
        listener = &GameObject::Create("Camera")->AddComponent<AudioListener>();
        source = &GameObject::Create("Sound")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->SetClip("Sounds/Shot");
    }
    // The listener's pause and volume and the clip table outlive the fixture, and a value left
    // behind would change the next test. The engine member is still alive while this body runs.
    ~AudioFixture() override {
        AudioListener::pause = false;
        AudioListener::volume = 1.f;
        AudioClip::ClearCache();
    }
    Engine engine;
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioFixture, TimeAdvancesAndANonLoopingClipEnds) {
    ASSERT_TRUE(Audio::Device().IsNull());
    engine.StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    engine.StepFrames(12);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);

    Time::timeScale = 0.f; // a paused game does not pause sound
    engine.StepFrames(12);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    Time::timeScale = 1.f;

    // These six steps bring the clip from 0.4 s to its 0.5 s length. Ending resets the time to 0
    // instead of leaving it at the end.
    engine.StepFrames(6); // 0.5 s: the clip is over
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
}

TEST_F(AudioFixture, LoopingPitchAndSeeking) {
    source->loop = true;
    source->pitch = 2.f;
    source->Play();
    engine.StepFrames(18); // 0.3 s at double speed: 0.6 s into a 0.5 s clip
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    source->SetTime(0.45f);
    EXPECT_NEAR(source->time(), 0.45f, 1e-6f);
    source->Play(); // restarts
    EXPECT_EQ(source->time(), 0.f);

    source->Stop();
    // 1.5 s lies beyond the 0.5 s clip that is still set, yet the position is kept until Play, by
    // which time the 2 s clip is in place.
    source->SetTime(1.5f); // applies to the next play
    source->SetClip("Music/Calm");
    source->loop = false;
    source->pitch = 1.f;
    source->Play();
    EXPECT_NEAR(source->time(), 1.5f, 1e-6f);
    // From 1.5 s the clip has 0.5 s left, or 30 steps; one more allows for rounding.
    engine.StepFrames(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PauseAndTheListenersPause) {
    auto& music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music.playOnAwake = false;
    music.ignoreListenerPause = true;
    music.SetClip("Music/Calm");
    music.Play();
    source->loop = true;
    source->Play();
    engine.StepFrames(6);

    // The listener's pause freezes the position but isPlaying stays true, unlike the source's own
    // Pause below, which makes it false. Both sources stand at 0.1 s here.
    AudioListener::pause = true;
    engine.StepFrames(6);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f) << "held by the listener";
    EXPECT_NEAR(music.time(), 0.2f, 1e-4f) << "ignores the listener's pause";
    EXPECT_TRUE(source->isPlaying());
    AudioListener::pause = false;

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine.StepFrames(6);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    // UnPause continues from the held 0.1 s, where Play would restart from 0.
    source->UnPause();
    engine.StepFrames(6);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);

    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "a deactivated source stops";
}

TEST_F(AudioFixture, PlayOnAwakeWaitsForTheBuilder) {
    auto* object = GameObject::Create("OneShot");
    auto& a = object->AddComponent<AudioSource>();
    a.SetClip("Sounds/Shot"); // set after adding, as builders do
    auto& b = object->AddComponent<AudioSource>();
    b.SetClip("Sounds/Shot");
    b.playOnAwake = false;
    auto& c = object->AddComponent<AudioSource>(); // no clip: nothing to play
    // The automatic start comes with this step and not with AddComponent, so the clip and flag set
    // in between still count. Sources on one object are judged separately.
    engine.StepFrames(1);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_FALSE(c.isPlaying());
    engine.StepFrames(30);
    EXPECT_FALSE(a.isPlaying());
    object->SetActive(false);
    object->SetActive(true);
    engine.StepFrames(1);
    EXPECT_TRUE(a.isPlaying()) << "every activation plays it again";
}

TEST_F(AudioFixture, DistanceFallOffAndMute) {
    listener->transform().SetPosition({0, 0, 0});
    source->volume = 0.8f;
    source->minDistance = 2.f;
    source->maxDistance = 20.f;
    source->Play();
    // With volume 0.8 and distances 2 to 20, linear fall-off at 11 gives (20 - 11)/18 = 0.5, so a
    // gain of 0.4. Logarithmic fall-off is minDistance over distance: 2/4 at 4. It stops falling
    // at maxDistance, so 40 counts as 20 and gives 0.1 times 0.8 = 0.08. The blend mixes this with
    // full volume: half of it at distance 30 leaves 0.4.
    struct Case {
        AudioRolloffMode mode;
        float blend, distance, gain;
    } cases[] = {
        {AudioRolloffMode::Linear, 1.f, 1.f, 0.8f},        {AudioRolloffMode::Linear, 1.f, 11.f, 0.4f},
        {AudioRolloffMode::Linear, 1.f, 30.f, 0.f},        {AudioRolloffMode::Linear, 0.5f, 30.f, 0.4f},
        {AudioRolloffMode::Linear, 0.f, 30.f, 0.8f},       {AudioRolloffMode::Logarithmic, 1.f, 4.f, 0.4f},
        {AudioRolloffMode::Logarithmic, 1.f, 40.f, 0.08f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        source->rolloffMode = c.mode;
        source->spatialBlend = c.blend;
        source->transform().SetPosition({0, 0, c.distance});
        // The gain is read after a step, so that the new position and settings have been taken in.
        // The eight steps so far last 0.13 s, well within the 0.5 s clip.
        engine.StepFrames(1);
        EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-4f);
    }
    source->mute = true;
    AudioListener::volume = 0.5f;
    engine.StepFrames(1);
    EXPECT_EQ(source->EffectiveGain(), 0.f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source keeps playing";
}

} // namespace
