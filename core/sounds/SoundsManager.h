// Plays every sound of the game: pooled one-shots by type, and controllable sounds (loops and music)
// created once and then played and stopped by id. Sounds follow the saved sound setting; the music
// part (MusicManager) follows the music setting.
#pragma once
#include <memory>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "core/prefabs/Prefab.h"
#include "core/sounds/MusicManager.h"
#include "core/sounds/SoundType.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace di {
class Injector;
}
struct SoundParameters;
class SoundsPool;
class SoundsOptions;
class DataManager;
class PrefabsManager;
class CommonOptions;
class GameSound;

class SoundsManager {
public:
    static constexpr int NoSound = -1;

    void Inject(di::Injector& in);
    // Loads the sound object template, hooks the music to the level flow, creates the music tracks and
    // starts the first calm track.
    void Init();

    // A one-shot at the target (default: the hero). Nothing while sounds are off.
    void PlayByType(SoundType type);
    void PlayByType(SoundType type, engine::GameObject* target);
    // A one-shot that stays where it starts.
    void PlayByTypeAt(SoundType type, glm::vec3 at);

    // A controllable sound; its id indexes the controllable sounds. `asSingleton` gives back the one
    // already made for the type. NoSound when the type has no entry.
    int CreateUniqueSoundId(SoundType type, engine::GameObject* target = nullptr, bool asSingleton = false,
                            const SoundParameters* entry = nullptr);
    int CreateUniqueSoundId(const SoundParameters& entry, engine::GameObject* target, bool asSingleton);
    void PlayById(int id, bool ignoreSoundsState = false);
    void StopById(int id, bool ignoreSoundsState = false);
    GameSound* GameSoundById(int id);
    // Frees the object behind an id whose owner goes away; the id is never handed out again.
    void ReleaseById(int id);
    // Stops every non-music sound under the sounds container.
    void StopAllSounds();
    void OnSoundsStateChange();
    void OnMusicStateChange();
    // Pausing the game does not pause sounds.
    void Pause(bool) {}

    bool SoundsOn() const;
    bool MusicOn() const;
    const std::vector<SoundParameters>& Entries() const;
    const SoundParameters* EntryOf(SoundType type) const;
    MusicManager& Music() { return music; }
    std::size_t UniqueSoundsCount() const { return uniqueSounds.size(); }
    SoundsPool* Pool() const { return pool; }

private:
    GameSound* TakeOneShot(SoundType type, engine::GameObject* target);
    engine::GameObject* DefaultTarget() const;
    engine::Transform* Container() const;

    Prefab soundPrefab; // the sound object template
    std::vector<engine::Handle<GameSound>> uniqueSounds;
    MusicManager music;
    std::minstd_rand random{20240613u}; // the sounds' own draws: they never shift the game's random source

    SoundsPool* pool = nullptr;
    SoundsOptions* options = nullptr;
    DataManager* data = nullptr;
    PrefabsManager* prefabs = nullptr;
    CommonOptions* common = nullptr;
    std::vector<engine::ScopedConnection> connections;
};
