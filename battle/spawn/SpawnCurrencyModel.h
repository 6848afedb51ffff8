// A pile of currency to drop on the map: its currency, where, how much, and whether the tutorial asked.
#pragma once
#include <glm/vec3.hpp>

#include "core/types/CurrencyType.h"

struct SpawnCurrencyModel {
    SpawnCurrencyModel() = default;
    SpawnCurrencyModel(CurrencyType type, const glm::vec3& spawnPosition, int amount, bool isTutorial)
        : Type(type), SpawnPosition(spawnPosition), Amount(amount), IsTutorial(isTutorial) {}

    CurrencyType Type{};
    glm::vec3 SpawnPosition{0.f};
    int Amount = 0;
    bool IsTutorial = false;
};
