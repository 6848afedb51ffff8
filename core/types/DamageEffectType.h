// The lasting effect of damage.
#pragma once

enum class DamageEffectType { None = 0, Slowing = 1, Burning = 2 };
