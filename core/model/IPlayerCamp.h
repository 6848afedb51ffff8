// The player's camp as other subsystems see it.
#pragma once

class IPlayerCamp {
public:
    virtual ~IPlayerCamp() = default;
    virtual bool IsDestroyed() const = 0;
};
