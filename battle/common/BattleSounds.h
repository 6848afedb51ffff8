// What the battle asks of the sounds manager: one-shot sounds by name at a point, and controllable
// (looping) sounds by id that follow a target object. The composition root plugs the sounds manager in by
// setting the hooks; a test kit without them gets harmless no-ops.
#pragma once
#include <functional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "engine/Handle.h"

class BattleSounds {
public:
    static constexpr int NoSound = -1;

    std::function<void(std::string_view sound, const glm::vec3& at)> playByType;
    // The target is held by handle, so a sound never follows a destroyed object.
    std::function<int(std::string_view sound, engine::Handle<engine::GameObject> target)> createUniqueSoundId;
    // One sound for the whole game, shared by every caller (the flag's).
    std::function<int(std::string_view sound)> createSingletonSoundId;
    std::function<void(int id)> playById;
    std::function<void(int id)> stopById;
    // Frees the sound source behind the id.
    std::function<void(int id)> releaseById;

    void PlayByType(std::string_view sound, const glm::vec3& at) const {
        if (playByType) playByType(sound, at);
    }
    int CreateUniqueSoundId(std::string_view sound, engine::GameObject& target) const {
        return createUniqueSoundId ? createUniqueSoundId(sound, engine::Handle<engine::GameObject>(&target))
                                   : NoSound;
    }
    int CreateSingletonSoundId(std::string_view sound) const {
        return createSingletonSoundId ? createSingletonSoundId(sound) : NoSound;
    }
    void PlayById(int id) const {
        if (id != NoSound && playById) playById(id);
    }
    void StopById(int id) const {
        if (id != NoSound && stopById) stopById(id);
    }
    void ReleaseById(int id) const {
        if (id != NoSound && releaseById) releaseById(id);
    }
};
