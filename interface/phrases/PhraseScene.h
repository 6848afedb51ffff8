// Builds the speech bubbles of the main scene from the "CharacterPhrases" section of its scene data: the
// panel over the hero's head and the seven trigger families with their records, handed to the options.
//   {"Panel": {"fadingSpeed", "height"}, "EnemyKilled": {"maxKillstreakDelay", "Events": [...]},
//    "CurrencyCollected": {"maxCollectingStreakDelay", "Events": [...]}, "AttackStarted", "CampDamaged",
//    "PlayerDeath", "StateWin", "TowerUpgraded": {"Events": [...]}}
// A record holds "Id", "ShowOnce", "Priority", "Text", "ShowingChance", "MinMaxDuration": [x, y] and its
// family's own fields under their names.
#pragma once
#include <string>

#include "core/json/JsonFields.h"

namespace engine {
class Transform;
}
class CharacterPhrasesOptions;

void BuildCharacterPhrases(const json::Json& section, engine::Transform* hero,
                           CharacterPhrasesOptions* options, const std::string& file);
