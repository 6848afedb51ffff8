// Object templates of the battle effects: pooled hit, burn, slowing and explosion effects, muzzle
// flashes, the coin effect, and the one-off spawn, death, lucky-shot and explosion effects.
#pragma once

void RegisterFxTemplates();
