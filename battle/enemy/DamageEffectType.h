// The lasting effect a hit may leave on an enemy: one definition for the battle and the balance records.
#pragma once
#include "core/types/DamageEffectType.h"
