// The music of the sounds manager: a rotation of calm tracks while no attack runs and a rotation of
// attack tracks from the start of the waves; each track plays a drawn number of passes and hands over
// to the next one of its rotation. Once the flag may be captured the attack track fades out and music
// waits for the next level start.
#pragma once
#include <vector>

class SoundsManager;
class GameSound;
class DataManager;

class MusicManager {
public:
    void Init(SoundsManager& soundsManager);

    void PlayNoAttackMusic();
    void PlayAttackMusic();
    void OnAttackFinish();
    void PlayMusic();
    void StopMusic();
    void OnNextTrack();
    // A track that ended by itself.
    void OnSoundStopped();

    const std::vector<int>& NoAttackIds() const { return noAttackIds; }
    const std::vector<int>& AttackIds() const { return attackIds; }
    GameSound* PlayingSound() const { return playingSound; }
    bool IsAttackMusic() const { return isAttackMusic; }
    bool AttackJustFinished() const { return attackJustFinished; }

private:
    void Play(bool attack);
    bool MusicOn() const;

    SoundsManager* sounds = nullptr;
    std::vector<int> noAttackIds;
    std::vector<int> attackIds;
    int currNoAttackIdx = -1;
    int currAttackIdx = -1;
    GameSound* playingSound = nullptr;
    bool isAttackMusic = false;
    bool attackJustFinished = false;
};
