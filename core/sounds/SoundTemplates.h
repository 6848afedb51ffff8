// Registers the sound object template ("Prefabs/AudioSource"): an audio source with its GameSound.
#pragma once

void RegisterSoundTemplates();
