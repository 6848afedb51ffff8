// The coin effect: its animator plays the "Score" state when the effect plays.
#pragma once
#include "battle/fx/BaseFx.h"

namespace engine {
class Animator;
}

class EarnCoinFx : public BaseFx {
public:
    engine::Animator* animator = nullptr;

    void Awake() override;
    void Play() override;

private:
    int scoreHash = 0;
};
