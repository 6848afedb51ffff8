/*
 * Keeps two rotations of track ids, calm and attack, and plays one track at a time. Init must run
 * first, as it creates the tracks and links them back to this manager; when one ends by itself,
 * OnSoundStopped starts the next. Two flags hold the state: which rotation is current, and whether
 * an attack has just ended, which makes PlayMusic do nothing until a rotation is started directly.
 */
#include "core/sounds/MusicManager.h"

#include "core/save/DataManager.h"
#include "core/sounds/GameSound.h"
#include "core/sounds/SoundParameters.h"
#include "core/sounds/SoundsManager.h"
#include "engine/Log.h"

void MusicManager::Init(SoundsManager& soundsManager) {
    sounds = &soundsManager;
    // Emptied first, so that a second Init lists no old ids.
    noAttackIds.clear();
    attackIds.clear();
    for (const SoundParameters& entry : sounds->Entries()) {
        if (entry.Genre == SoundGenre::NoAttackMusic)
            noAttackIds.push_back(sounds->CreateUniqueSoundId(entry, nullptr, false));
        else if (entry.Genre == SoundGenre::AttackMusic)
            attackIds.push_back(sounds->CreateUniqueSoundId(entry, nullptr, false));
    }
    for (const auto* list : {&noAttackIds, &attackIds})
        for (int id : *list)
            if (GameSound* track = sounds->GameSoundById(id)) track->MusicManager = this;
}

bool MusicManager::MusicOn() const { return sounds && sounds->MusicOn(); }

void MusicManager::PlayNoAttackMusic() {
    isAttackMusic = false;
    attackJustFinished = false;
    Play(false);
}

void MusicManager::PlayAttackMusic() {
    isAttackMusic = true;
    attackJustFinished = false;
    Play(true);
}

void MusicManager::Play(bool attack) {
    if (!MusicOn()) return;
    const std::vector<int>& ids = attack ? attackIds : noAttackIds;
    int& index = attack ? currAttackIdx : currNoAttackIdx;
    if (playingSound) {
        const SoundParameters* entry = playingSound->Entry();
        const bool sameRotation =
            entry && entry->Genre == (attack ? SoundGenre::AttackMusic : SoundGenre::NoAttackMusic);
        // A running track of the wanted rotation goes on undisturbed, so repeated calls do not
        // skip ahead.
        if (sameRotation && playingSound->IsPlaying()) {
            if (!attack) engine::Log::Info("TRACK IS PLAYING " + EnumHelper::ToName(entry->Type));
            return;
        }
        // Stopped without notice, or OnSoundStopped would call back into Play.
        playingSound->StopMusicImmediately();
    }
    // An empty rotation plays nothing.
    if (ids.empty()) {
        playingSound = nullptr;
        return;
    }
    // The index starts at -1, so three tracks run 0, 1, 2 and then 0 again.
    index = index + 1 >= static_cast<int>(ids.size()) ? 0 : index + 1;
    playingSound = sounds->GameSoundById(ids[static_cast<std::size_t>(index)]);
    if (playingSound) playingSound->PlayMusic();
}

void MusicManager::OnAttackFinish() {
    isAttackMusic = false;
    attackJustFinished = true;
    if (MusicOn() && playingSound) playingSound->StopMusicAfterAttack();
}

void MusicManager::PlayMusic() {
    if (attackJustFinished) return;
    if (isAttackMusic)
        PlayAttackMusic();
    else
        PlayNoAttackMusic();
}

void MusicManager::StopMusic() {
    if (playingSound) playingSound->StopMusicImmediately();
}

void MusicManager::OnNextTrack() {
    if (!MusicOn()) return;
    // Stopping comes first, since Play leaves a running track of the same rotation alone.
    StopMusic();
    PlayMusic();
}

void MusicManager::OnSoundStopped() {
    if (!MusicOn()) return;
    if (isAttackMusic)
        PlayAttackMusic();
    else
        PlayNoAttackMusic();
}
