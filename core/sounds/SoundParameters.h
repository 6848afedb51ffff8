// One sound as the scene describes it: its clip variants, how it is mixed and, for music, how many
// passes a play lasts. `Clips` is filled by the preloader and is not scene data.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/json/JsonFields.h"
#include "core/services/MinMax.h"
#include "core/sounds/SoundType.h"

namespace engine {
class AudioClip;
}

enum class SoundGenre { Default = 0, AttackMusic = 1, NoAttackMusic = 2 };
template <> struct json::EnumRange<SoundGenre> { static constexpr auto max = SoundGenre::NoAttackMusic; };
template <> struct EnumMembers<SoundGenre> {
    static std::span<const EnumMember<SoundGenre>> All() {
        static constexpr std::array<EnumMember<SoundGenre>, 3> members{{
            {SoundGenre::Default, "Default", ""},
            {SoundGenre::AttackMusic, "AttackMusic", ""},
            {SoundGenre::NoAttackMusic, "NoAttackMusic", ""},
        }};
        return members;
    }
};


struct SoundParameters {
    SoundType Type = SoundType::WeaponPistol;
    std::vector<std::string> Paths;
    int Priority = 128;
    MinMaxFloat MinMaxPitch{1.f, 1.f};
    float Volume = 0.5f;
    bool Loopable = false;
    bool IgnorePause = false;
    bool TrackPosition = false;
    bool FadeInSound = false;
    float SoundFadeInTime = 0.f;
    bool OverrideSpatialBlend = false;
    float SpatialBlend = 1.f;
    bool OverrideMaxDistance = false;
    int MaxDistance = 20;
    SoundGenre Genre = SoundGenre::Default;
    MinMaxFloat LoopTimes{2.f, 4.f};
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;

    bool IsMusic() const { return Genre == SoundGenre::AttackMusic || Genre == SoundGenre::NoAttackMusic; }
    bool IsLoopableMusic() const { return IsMusic() && Loopable; }
};

// Scene data: the members by name; `Type` and `Genre` also take their member names, and the ranges are
// {"min", "max"} objects.
void Read(const json::Json& j, SoundParameters& out, const json::Reader& r);
