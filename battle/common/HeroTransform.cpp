#include "battle/common/HeroTransform.h"

#include "battle/player/IPlayer.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/options/CommonOptions.h"

engine::Transform* HeroTransform(const CommonOptions* options) {
    if (!options) return nullptr;
    if (options->PlayerView) return &options->PlayerView->transform();
    if (options->Player) return &options->Player->Transform();
    return nullptr;
}
