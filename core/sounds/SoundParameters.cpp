/*
 * Fills a SoundParameters from one JSON object, field by field; enum fields take a member name or
 * go on to the common field reader.
 */
#include "core/sounds/SoundParameters.h"

#include "core/options/PairFields.h"

namespace {

// A missing key leaves `out` as it is. A string must match a member name exactly, so "AttackMusic"
// sets that genre, while "attackMusic" is reported and changes nothing; other values go through
// json::Field.
template <class E> void EnumField(const json::Json& j, const char* key, E& out, const json::Reader& r) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        for (const auto& member : EnumMembers<E>::All())
            if (member.name == it->template get<std::string>()) {
                out = member.value;
                return;
            }
        r.Issue(key, "unknown name, default kept");
        return;
    }
    json::Field(j, key, out, r);
}

} // namespace

void Read(const json::Json& j, SoundParameters& o, const json::Reader& r) {
    using json::Field;
    // Without a Type the entry keeps the one it had, WeaponPistol in a fresh one.
    EnumField(j, "Type", o.Type, r);
    Field(j, "Paths", o.Paths, r);
    Field(j, "Priority", o.Priority, r);
    PairField(j, "MinMaxPitch", o.MinMaxPitch, r);
    Field(j, "Volume", o.Volume, r);
    Field(j, "Loopable", o.Loopable, r);
    Field(j, "IgnorePause", o.IgnorePause, r);
    Field(j, "TrackPosition", o.TrackPosition, r);
    Field(j, "FadeInSound", o.FadeInSound, r);
    Field(j, "SoundFadeInTime", o.SoundFadeInTime, r);
    Field(j, "OverrideSpatialBlend", o.OverrideSpatialBlend, r);
    Field(j, "SpatialBlend", o.SpatialBlend, r);
    Field(j, "OverrideMaxDistance", o.OverrideMaxDistance, r);
    Field(j, "MaxDistance", o.MaxDistance, r);
    EnumField(j, "Genre", o.Genre, r);
    PairField(j, "LoopTimes", o.LoopTimes, r);
}
