// The lasting effect a hit may leave on an enemy; the balance records share the one definition.
#pragma once
#include "core/types/DamageEffectType.h"
