// The barrack's editable wave data, written by the remote level data and the debug tools.
#pragma once
#include <vector>

#include "battle/barracks/BarrackSpawnStage.h"

class IDebuggableEnemyBarrack {
public:
    virtual ~IDebuggableEnemyBarrack() = default;
    virtual float StartDelay() const = 0;
    virtual void SetStartDelay(float value) = 0;
    virtual const std::vector<BarrackSpawnStage>& Stages() const = 0;
    virtual void SetStages(std::vector<BarrackSpawnStage> value) = 0;
};
