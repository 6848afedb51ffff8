// Who dealt a blow. `Camp` also marks deaths that pay no reward: reaching the camp, blowing up on the
// hero, or a spider removed by kill-all.
#pragma once

enum class DamageSourceType : int {
    Player = 0,
    Tower = 1,
    Enemy = 2,
    Camp = 3,
};
