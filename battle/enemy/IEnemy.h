// An enemy as the rest of the game sees it. Implemented by the enemy's view component; only what the
// pools need is here so far, the battle adds the rest.
#pragma once

class IEnemy {
public:
    virtual ~IEnemy() = default;
    virtual bool IsInited() const = 0;
    virtual bool IsDead() const = 0;
    // Back to the state of a fresh enemy, ready to be spawned again.
    virtual void Reset() = 0;
};
