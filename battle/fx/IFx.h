// A pooled battle effect as the rest of the game sees it. Implemented by the effect's component; only
// what the pools need is here so far, the battle adds the rest.
#pragma once

class IFx {
public:
    virtual ~IFx() = default;
    // Back to the state of a fresh effect, ready to be played again.
    virtual void Reset() = 0;
};
