// A muzzle effect: a pooled effect that knows its own kind.
#pragma once
#include "battle/fx/BaseFx.h"
#include "core/prefabs/ShootFxType.h"

class ShootFx : public BaseFx {
public:
    ShootFxType type = ShootFxType::PlayerShootFx;
    ShootFxType Type() const { return type; }
};
