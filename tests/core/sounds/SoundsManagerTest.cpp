/*
 * Checks one-shot sounds, controllable sounds with ids, and music on the fully booted main scene.
 * One-shots are taken from a pool and go back by game time, controllable sounds stay reachable
 * through their id, and music follows the level signals through a calm and an attack rotation. The
 * tests edit the live sound options and step frames by hand, so frame counts stand for time at 60
 * frames a second. Settings are switched through the DataManager, as its effect on running sounds
 * is part of what is checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/options/SoundsOptions.h"
#include "core/pools/SoundsPool.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/sounds/GameSound.h"
#include "core/sounds/SoundsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/BootHarness.h"

namespace {

// The sounds of the real main scene, after a real boot.
class SoundsManagerTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        // Has to be set before Boot, so that the boot does not wait for the remote configuration.
        sdk::RemoteConfig::SetInitDelay(0);
        Boot();
        ASSERT_NE(di::Context::Current(), nullptr);
    }
    SoundsManager& Sounds() { return Get<SoundsManager>(); }
    engine::ObjectPool<GameSound*>& Pool() { return Get<SoundsPool>().Pool; }
    // Gives a reference into the live options, so a change reaches the manager. Do not keep it
    // across an erase from the list. A missing type throws, which fails the test instead of going
    // on with a wrong entry.
    SoundParameters& Entry(SoundType type) {
        for (auto& e : Get<SoundsOptions>().Sounds)
            if (e.Type == type) return e;
        throw std::runtime_error("no entry");
    }
    GameSound* Track() { return Sounds().Music().PlayingSound(); }
    // Gives "silence" both when there is no track and when the current one is not playing, so
    // tests can compare plain names.
    std::string TrackName() {
        GameSound* t = Track();
        return t && t->IsPlaying() ? EnumHelper::ToName(t->Entry()->Type) : "silence";
    }
};

TEST_F(SoundsManagerTest, EveryTypeHasAnEntryWithPreloadedClipsAndPoolIsWarm) {
    // Goes through the enumeration itself, so a new sound type without an entry fails here.
    for (const auto& member : EnumMembers<SoundType>::All()) {
        const SoundParameters* e = Sounds().EntryOf(member.value);
        ASSERT_NE(e, nullptr) << member.name;
        if (!e->IsMusic()) {
            EXPECT_EQ(e->Clips.size(), e->Paths.size()) << member.name;
            for (auto& clip : e->Clips) EXPECT_TRUE(clip->hasFile()) << member.name << " " << clip->name();
        } else {
            // Music draws its track at play, but its tracks are loaded already: a battle reads no file.
            for (auto& path : e->Paths) EXPECT_TRUE(engine::AudioClip::IsLoaded(path)) << member.name << " " << path;
        }
    }
    // Music is already playing after the boot but does not come out of this pool, so all 15 are
    // idle.
    EXPECT_EQ(Pool().CountIdle(), 15u);
    EXPECT_EQ(engine::Log::CountErrors("PreloadHelper"), 0u);
}

// A one-shot goes back to its pool one second after its clip, counted in game time: a paused game
// (time scale 0) keeps it out.
TEST_F(SoundsManagerTest, AOneShotReturnsToItsPoolAfterItsClipPlusASecondOfGameTime) {
    engine::AudioClip::SetLength("Test/Clip04", 0.4f);
    // Leaves a single clip to draw from, so the length is known: 0.4 s and the extra second make
    // 1.4 s.
    Entry(SoundType::LuckyShot).Clips = {engine::AudioClip::Load("Test/Clip04")};
    Sounds().PlayByType(SoundType::LuckyShot);
    EXPECT_EQ(Pool().CountActive(), 1u);
    engine::Time::timeScale = 0.f;
    // Three seconds of frames, well past the 1.4 s, during which no game time passes.
    engine.StepFrames(180);
    EXPECT_EQ(Pool().CountActive(), 1u) << "not returned while paused";
    engine::Time::timeScale = 1.f;
    engine.StepFrames(81); // 1.35 s
    EXPECT_EQ(Pool().CountActive(), 1u);
    engine.StepFrames(6); // past 1.4 s
    EXPECT_EQ(Pool().CountActive(), 0u);
    EXPECT_EQ(Pool().CountIdle(), 15u);
}

// The listener rides with the camera that looks at the hero: a shot by the hero is heard at its volume,
// one beyond the maximum distance from him not at all.
TEST_F(SoundsManagerTest, SoundsByTheHeroAreHeardAndFarOnesFade) {
    engine.StepFrames(60); // the camera settles behind the hero
    auto* hero = engine::GameObject::Find("PlayerCharacter");
    ASSERT_NE(hero, nullptr);
    const glm::vec3 at = hero->transform().position();
    Sounds().PlayByTypeAt(SoundType::WeaponRifle, at);
    Sounds().PlayByTypeAt(SoundType::WeaponShotgun, at + glm::vec3(0.f, 0.f, 25.f));
    engine.StepFrames(1);
    // Starting at -1 makes both checks fail if a sound is not found, so a missing far sound cannot
    // pass as a silent one.
    float nearGain = -1.f, farGain = -1.f;
    // A one-shot gives no id back, so its sound is looked up by the entry it plays.
    for (GameSound* s : engine.FindObjectsOfType<GameSound>()) {
        if (!s->Entry() || !s->IsPlaying()) continue;
        if (s->Entry()->Type == SoundType::WeaponRifle) nearGain = s->Source()->EffectiveGain();
        if (s->Entry()->Type == SoundType::WeaponShotgun) farGain = s->Source()->EffectiveGain();
    }
    // The listener is near the hero but not at the same point, so a small loss of volume is
    // allowed.
    EXPECT_GT(nearGain, 0.8f * Entry(SoundType::WeaponRifle).Volume);
    EXPECT_FLOAT_EQ(farGain, 0.f);
}

TEST_F(SoundsManagerTest, SoundsOffSilenceSoundsAndKeepMusic) {
    const int loop = Sounds().CreateUniqueSoundId(SoundType::EnemyTank);
    Sounds().PlayById(loop);
    Sounds().PlayByType(SoundType::WeaponPistol);
    ASSERT_TRUE(Sounds().GameSoundById(loop)->IsPlaying());
    ASSERT_EQ(TrackName(), "MusicNoAttack1");

    Get<DataManager>().SaveSounds(false);
    EXPECT_FALSE(Sounds().GameSoundById(loop)->IsPlaying()) << "switching sounds off stops them";
    EXPECT_EQ(TrackName(), "MusicNoAttack1") << "music continues";
    // The pistol shot from before may still be out, so the count is compared with this one and not
    // with 0.
    const auto active = Pool().CountActive();
    Sounds().PlayByType(SoundType::WeaponPistol);
    EXPECT_EQ(Pool().CountActive(), active) << "no one-shot while sounds are off";
    Sounds().PlayById(loop);
    EXPECT_FALSE(Sounds().GameSoundById(loop)->IsPlaying());
    Sounds().PlayById(loop, true);
    EXPECT_TRUE(Sounds().GameSoundById(loop)->IsPlaying()) << "ignoreSoundsState plays anyway";
}

TEST_F(SoundsManagerTest, ControllableIdsAreDenseAndSingletonsShared) {
    // The third argument asks for one shared sound of the type, so the second call gives the same
    // id and uses up no new one. The plain calls after it get the next two numbers. The test
    // compares with a because the booted game may have taken ids already.
    const int a = Sounds().CreateUniqueSoundId(SoundType::DroneFly, nullptr, true);
    const int b = Sounds().CreateUniqueSoundId(SoundType::DroneFly, nullptr, true);
    const int c = Sounds().CreateUniqueSoundId(SoundType::DroneFly);
    const int d = Sounds().CreateUniqueSoundId(SoundType::DroneFly);
    EXPECT_EQ(a, b);
    EXPECT_EQ(c, a + 1);
    EXPECT_EQ(d, c + 1);
    EXPECT_EQ(Sounds().GameSoundById(d)->Id, d);
    EXPECT_EQ(Sounds().GameSoundById(99), nullptr);
    EXPECT_EQ(engine::Log::CountErrors("Can't find unique sound by id: 99"), 1u);
    // Stopping an unknown id logs its own message, different from the one for looking it up.
    Sounds().StopById(99);
    EXPECT_EQ(engine::Log::CountErrors("Can't find unique sound to stop for id: 99"), 1u);
}

// Faults that must not index past the end: a type without an entry, an entry without clips or paths.
TEST_F(SoundsManagerTest, MissingEntriesAndEmptyVariantListsPlayNothing) {
    auto& sounds = Get<SoundsOptions>().Sounds;
    // Erasing can move the remaining entries, so the reference to PopupClose is fetched only
    // afterwards.
    std::erase_if(sounds, [](const SoundParameters& e) { return e.Type == SoundType::SpeechBubble; });
    Sounds().PlayByType(SoundType::SpeechBubble);
    EXPECT_EQ(engine::Log::CountErrors("SoundsManager -> Can't find sound for type: SpeechBubble"), 1u);
    EXPECT_EQ(Sounds().CreateUniqueSoundId(SoundType::SpeechBubble), SoundsManager::NoSound);
    // The id returned for a failed creation can be passed on to PlayById without a check by the
    // caller.
    Sounds().PlayById(SoundsManager::NoSound);

    SoundParameters& empty = Entry(SoundType::PopupClose);
    empty.Clips.clear();
    empty.Paths.clear();
    // The count has to be the same right after the call, without stepping a frame.
    const auto idle = Pool().CountIdle();
    Sounds().PlayByType(SoundType::PopupClose);
    EXPECT_EQ(Pool().CountIdle(), idle) << "a one-shot without a clip goes back at once";
    // An entry without clips still gets a sound and an id; it is the playing that does nothing.
    const int id = Sounds().CreateUniqueSoundId(SoundType::PopupClose);
    Sounds().PlayById(id);
    EXPECT_FALSE(Sounds().GameSoundById(id)->IsPlaying());
}

TEST_F(SoundsManagerTest, AnEntryWithThreeVariantsPlaysEachOfThem) {
    const SoundParameters& death = Entry(SoundType::EnemyDeath);
    ASSERT_EQ(death.Clips.size(), 3u);
    std::map<std::string, int> seen;
    // With 300 draws, missing one of three variants by chance is practically impossible. A shot
    // stays out for over a second, so the results of several draws are still there to be scanned
    // after the loop.
    for (int i = 0; i < 300; ++i) {
        Sounds().PlayByType(SoundType::EnemyDeath);
        engine.StepFrames(1);
    }
    for (GameSound* s : engine.FindObjectsOfType<GameSound>())
        if (s->Entry() == &death && s->Source()->clip) ++seen[s->Source()->clip->name()];
    EXPECT_EQ(seen.size(), 3u);
}

// The level flow over three levels: calm and attack rotations advance from level to level and wrap;
// the flag becoming capturable fades the attack track out and music waits for the next level start.
TEST_F(SoundsManagerTest, MusicRotatesWithTheLevelFlow) {
    auto& levelStart = Get<LevelPlayStartSignal>();
    auto& attack = Get<StartAttackSignal>();
    auto& flag = Get<FlagCapturingAllowedSignal>();
    std::vector<std::string> heard{TrackName()};
    for (int level = 0; level < 4; ++level) {
        attack.Dispatch();
        heard.push_back(TrackName());
        flag.Dispatch();
        // 150 frames are 2.5 s, enough for the fade to finish before the name is read.
        engine.StepFrames(150); // the win fade-out (2 s)
        heard.push_back(TrackName());
        levelStart.Dispatch();
        heard.push_back(TrackName());
    }
    // There are two calm and three attack tracks and each rotation keeps its own place. The third
    // calm start is back at MusicNoAttack1, and the fourth attack is back at MusicAttack1.
    const std::vector<std::string> expected{
        "MusicNoAttack1", "MusicAttack1", "silence", "MusicNoAttack2", "MusicAttack2", "silence", "MusicNoAttack1",
        "MusicAttack3",   "silence",      "MusicNoAttack2", "MusicAttack1", "silence", "MusicNoAttack1"};
    EXPECT_EQ(heard, expected);
}

TEST_F(SoundsManagerTest, MusicSettingSwitchesTheCurrentRotation) {
    auto& data = Get<DataManager>();
    data.SaveMusic(false);
    EXPECT_EQ(TrackName(), "silence");
    // The attack starts no track while music is off, but it is remembered: switching music on
    // again brings the attack rotation and not the calm one.
    Get<StartAttackSignal>().Dispatch();
    EXPECT_EQ(TrackName(), "silence") << "no track while music is off";
    data.SaveMusic(true);
    EXPECT_EQ(TrackName(), "MusicAttack1") << "the attack rotation during an attack";

    Get<FlagCapturingAllowedSignal>().Dispatch();
    engine.StepFrames(150);
    // Neither switching the setting off and on nor asking for the next track may end the wait that
    // the flag signal began.
    data.SaveMusic(false);
    data.SaveMusic(true);
    Get<NextTrackSignal>().Dispatch();
    EXPECT_EQ(TrackName(), "silence") << "nothing after the attack until the next level starts";
}

TEST_F(SoundsManagerTest, AnEmptyRotationStaysSilent) {
    // Stops the current track before its options are changed and the rotations are set up again
    // from the shorter list.
    Sounds().Music().StopMusic();
    std::erase_if(Get<SoundsOptions>().Sounds, [](const SoundParameters& e) { return e.Genre == SoundGenre::AttackMusic; });
    Sounds().Music().Init(Sounds());
    EXPECT_TRUE(Sounds().Music().AttackIds().empty());
    Get<StartAttackSignal>().Dispatch();
    // With no attack track left, asking for the next one must not index the empty rotation or fall
    // back to a calm track.
    Get<NextTrackSignal>().Dispatch();
    EXPECT_EQ(TrackName(), "silence");
    Get<LevelPlayStartSignal>().Dispatch();
    // The boot played the first calm track, so the second one is due.
    EXPECT_EQ(TrackName(), "MusicNoAttack2") << "the calm rotation goes on where it was";
}

// A track plays its drawn number of passes (2 to 4), fades out over its last seconds and hands over to
// the next track of its rotation.
TEST_F(SoundsManagerTest, ATrackPlaysTwoToFourPassesThenTheNextOneStarts) {
    GameSound* first = Track();
    ASSERT_NE(first, nullptr);
    const int passes = first->LoopTimes();
    EXPECT_GE(passes, 2);
    EXPECT_LE(passes, 4);
    const float clip = first->Source()->clip->length();
    float seconds = 0.f;
    bool fading = false;
    // Runs until another track takes over; the limit of 30 s keeps a track that never ends from
    // hanging the test.
    while (Track() == first && seconds < 30.f) {
        engine.StepFrames(1);
        seconds += 1.f / 60.f;
        // The track is asked for again because the step may just have replaced it. Low volume
        // counts only in the last pass: with 3 passes, after two clip lengths.
        if (Track() == first && first->Source()->volume < 0.3f && seconds > clip * (passes - 1)) fading = true;
    }
    EXPECT_EQ(TrackName(), "MusicNoAttack2");
    // The handover may come up to a second away from the full playing time, so the fade has to fit
    // into the passes and not follow them.
    EXPECT_NEAR(seconds, clip * passes, 1.f);
    EXPECT_TRUE(fading) << "the last pass ends in a fade-out";
}

} // namespace
