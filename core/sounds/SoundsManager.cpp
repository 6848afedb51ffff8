/*
 * Turns a sound type into a playing GameSound in two ways. One-shots come from the pool, are set
 * up at each call and are not tracked here; controllable sounds are instantiated once and kept in
 * uniqueSounds, where the index is the id callers hold. Both are set up from a SoundParameters
 * entry and share one random generator. Inject has to run before Init, which loads the template
 * for controllable sounds and then hands this manager to the music.
 */
#include "core/sounds/SoundsManager.h"

#include "core/debug/Debugger.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/options/SoundsOptions.h"
#include "core/pools/SoundsPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/sounds/GameSound.h"
#include "core/sounds/SoundParameters.h"
#include "di/Injector.h"
#include "engine/Transform.h"

namespace {
// Entries returns a reference, so the empty list has to outlive the call.
const std::vector<SoundParameters> kNoEntries;
}

void SoundsManager::Inject(di::Injector& in) {
    pool = &in.Get<SoundsPool>();
    options = in.TryGet<SoundsOptions>();
    data = &in.Get<DataManager>();
    prefabs = &in.Get<PrefabsManager>();
    common = in.TryGet<CommonOptions>();
    connections.emplace_back(
        in.Get<LevelPlayStartSignal>().AddListener([this] { music.PlayNoAttackMusic(); }));
    connections.emplace_back(in.Get<StartAttackSignal>().AddListener([this] { music.PlayAttackMusic(); }));
    connections.emplace_back(
        in.Get<FlagCapturingAllowedSignal>().AddListener([this] { music.OnAttackFinish(); }));
    connections.emplace_back(in.Get<NextTrackSignal>().AddListener([this] { music.OnNextTrack(); }));
}

void SoundsManager::Init() {
    // The template comes first because CreateUniqueSoundId instantiates it. If it fails to load,
    // that is logged and Init carries on.
    soundPrefab = prefabs->LoadPrefab(Prefabs::AudioSourceObject);
    if (!soundPrefab) Debugger::LogError("SoundsManager -> Init -> No sound object template");
    data->Links().onSoundsStateChange = [this] { OnSoundsStateChange(); };
    data->Links().onMusicStateChange = [this] { OnMusicStateChange(); };
    data->Links().playWeaponBuyUpgrade = [this] { PlayByType(SoundType::WeaponBuyUpgrade); };
    music.Init(*this);
    music.PlayNoAttackMusic();
}

bool SoundsManager::SoundsOn() const {
    return data && data->GetSaveInfo().Sounds;
}
bool SoundsManager::MusicOn() const {
    return data && data->GetSaveInfo().Music;
}

const std::vector<SoundParameters>& SoundsManager::Entries() const {
    return options ? options->Sounds : kNoEntries;
}

// The first entry of a type wins. The pointer leads into the options' own list, so it holds only
// while that list is left unchanged.
const SoundParameters* SoundsManager::EntryOf(SoundType type) const {
    for (const SoundParameters& entry : Entries())
        if (entry.Type == type) return &entry;
    return nullptr;
}

engine::GameObject* SoundsManager::DefaultTarget() const {
    if (common && common->Player) return &common->Player->Transform().gameObject();
    return nullptr;
}

engine::Transform* SoundsManager::Container() const {
    return common ? common->SoundsContainer : nullptr;
}

// Both checks come before Pool.Take, so a call with sounds off or a type without an entry takes
// nothing from the pool. The caller gets a sound that is set up and has to call Play itself.
GameSound* SoundsManager::TakeOneShot(SoundType type, engine::GameObject* target) {
    if (!SoundsOn()) return nullptr;
    const SoundParameters* entry = EntryOf(type);
    if (!entry) {
        Debugger::LogError("SoundsManager -> Can't find sound for type: " + EnumHelper::ToName(type));
        return nullptr;
    }
    GameSound* sound = pool ? pool->Pool.Take() : nullptr;
    if (!sound) return nullptr;
    sound->Init(*entry, 0, engine::Handle<engine::GameObject>(target), options, &random);
    return sound;
}

void SoundsManager::PlayByType(SoundType type) {
    PlayByType(type, nullptr);
}

void SoundsManager::PlayByType(SoundType type, engine::GameObject* target) {
    GameSound* sound = TakeOneShot(type, target ? target : DefaultTarget());
    if (!sound) return;
    sound->Play();
}

void SoundsManager::PlayByTypeAt(SoundType type, glm::vec3 at) {
    GameSound* sound = TakeOneShot(type, nullptr);
    if (!sound) return;
    // Set after TakeOneShot has run Init and before Play, so the sound starts at the given point.
    sound->SetFixedPosition(at);
    sound->Play();
}

// The singleton search comes first and matches by type alone: a hit returns the old id and leaves
// that sound's target and entry as they were, whatever was passed. Empty slots left by ReleaseById
// are skipped.
int SoundsManager::CreateUniqueSoundId(SoundType type, engine::GameObject* target, bool asSingleton,
                                       const SoundParameters* entry) {
    if (!target) target = DefaultTarget();
    if (asSingleton)
        for (std::size_t i = 0; i < uniqueSounds.size(); ++i)
            if (uniqueSounds[i] && uniqueSounds[i]->Entry() && uniqueSounds[i]->Entry()->Type == type)
                return static_cast<int>(i);
    if (!entry) entry = EntryOf(type);
    if (!entry) {
        // Nothing to create: the caller's id plays and stops nothing.
        Debugger::LogError("SoundsManager -> Can't find sound for type: " + EnumHelper::ToName(type));
        return NoSound;
    }
    engine::Transform* container = Container();
    engine::GameObject* object = soundPrefab.Instantiate(container ? &container->gameObject() : nullptr);
    GameSound* sound = object ? object->GetComponent<GameSound>() : nullptr;
    if (!sound) {
        Debugger::LogError("SoundsManager -> CreateUniqueSoundId -> No sound object for type: " +
                           EnumHelper::ToName(type));
        // An instance without a GameSound would otherwise stay in the scene with nothing here
        // holding it.
        if (object) engine::Destroy(object);
        return NoSound;
    }
    // The id is the index the new element is about to get. Slots are never erased, so with three
    // created and id 1 released the next id is still 3.
    const int id = static_cast<int>(uniqueSounds.size());
    sound->Init(*entry, id, engine::Handle<engine::GameObject>(target), options, &random);
    uniqueSounds.emplace_back(sound);
    return id;
}

int SoundsManager::CreateUniqueSoundId(const SoundParameters& entry, engine::GameObject* target,
                                       bool asSingleton) {
    return CreateUniqueSoundId(entry.Type, target, asSingleton, &entry);
}

GameSound* SoundsManager::GameSoundById(int id) {
    if (id >= 0 && id < static_cast<int>(uniqueSounds.size()) && uniqueSounds[static_cast<std::size_t>(id)])
        return uniqueSounds[static_cast<std::size_t>(id)].Get();
    Debugger::LogError("SoundsManager -> Can't find unique sound by id: " + std::to_string(id));
    return nullptr;
}

// The setting is tested before the id, so with sounds off a wrong id goes unlogged unless
// ignoreSoundsState is set.
void SoundsManager::PlayById(int id, bool ignoreSoundsState) {
    if (!SoundsOn() && !ignoreSoundsState) return;
    if (GameSound* sound = GameSoundById(id)) sound->Play();
}

void SoundsManager::StopById(int id, bool ignoreSoundsState) {
    if (!SoundsOn() && !ignoreSoundsState) return;
    if (id >= 0 && id < static_cast<int>(uniqueSounds.size()) && uniqueSounds[static_cast<std::size_t>(id)]) {
        uniqueSounds[static_cast<std::size_t>(id)]->Stop();
        return;
    }
    Debugger::LogError("SoundsManager -> Can't find unique sound to stop for id: " + std::to_string(id));
}

// An id out of range, NoSound included, is ignored without a log, so an owner can release whatever
// id it was given.
void SoundsManager::ReleaseById(int id) {
    if (id < 0 || id >= static_cast<int>(uniqueSounds.size())) return;
    auto& slot = uniqueSounds[static_cast<std::size_t>(id)];
    if (slot) engine::Destroy(&slot->gameObject());
    // Emptied, not erased: erasing would shift the later sounds and change the meaning of ids
    // already handed out.
    slot.Reset();
}

void SoundsManager::StopAllSounds() {
    engine::Transform* container = Container();
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::Transform* child = container->GetChild(i);
        auto* sound = child->gameObject().GetComponent<GameSound>();
        if (!sound || !child->gameObject().activeInHierarchy()) continue;
        // Music has its own setting, so switching the sounds off leaves it playing.
        if (sound->Entry() && sound->Entry()->IsMusic()) continue;
        sound->Stop();
    }
}

// Switching sounds on restarts nothing; a stopped loop needs another PlayById.
void SoundsManager::OnSoundsStateChange() {
    if (!SoundsOn()) StopAllSounds();
}

void SoundsManager::OnMusicStateChange() {
    if (MusicOn())
        music.PlayMusic();
    else
        music.StopMusic();
}
