/*
 * Registers a factory under the prefab's description; it builds a sound object below the given
 * parent, ready for GameSound::Init.
 */
#include "core/sounds/SoundTemplates.h"

#include "core/prefabs/Prefabs.h"
#include "core/sounds/GameSound.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"

void RegisterSoundTemplates() {
    engine::Resources::RegisterTemplate(EnumHelper::ToDescription(Prefabs::AudioSourceObject),
                                        [](engine::GameObject* parent) {
                                            // Switched on only at the end, with the audio source
                                            // added first, so that GameSound's Awake finds it and
                                            // adds no second one.
                                            auto* object = engine::GameObject::Create("AudioSourceObject", parent, false);
                                            object->AddComponent<engine::AudioSource>().playOnAwake = false;
                                            object->AddComponent<GameSound>();
                                            object->SetActive(true);
                                            return object;
                                        });
}
