// A bullet as the rest of the game sees it. Implemented by the bullet's view component; only what the
// pools need is here so far, the battle adds the rest.
#pragma once
#include <string>

class IBullet {
public:
    virtual ~IBullet() = default;
    // The id of the balance record that tunes this bullet.
    virtual const std::string& BalanceId() const = 0;
    // Back to the state of a fresh bullet, ready to be fired again.
    virtual void Reset() = 0;
};
