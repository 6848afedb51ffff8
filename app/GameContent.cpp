#include "app/GameContent.h"

#include "app/scenes/LoadingScene.h"
#include "app/scenes/MainScene.h"
#include "battle/bullets/BulletTemplates.h"
#include "battle/currency/CurrencyTemplates.h"
#include "battle/enemy/EnemyTemplates.h"
#include "battle/fx/FxTemplates.h"
#include "battle/player/PlayerTemplates.h"
#include "battle/towers/TowerTemplates.h"
#include "battle/states/FakeEnemyTemplates.h"
#include "battle/towerpoints/TowerPointTemplates.h"
#include "battle/weapons/WeaponTemplates.h"
#include "core/sounds/SoundTemplates.h"
#include "engine/SceneManager.h"

namespace ironcamp {

void RegisterGameContent() {
    RegisterPlayerTemplates();
    RegisterWeaponTemplates();
    RegisterBulletTemplates();
    RegisterEnemyTemplates();
    RegisterFxTemplates();
    RegisterTowerTemplates();
    RegisterSoundTemplates();
    RegisterFakeEnemyTemplates();
    RegisterCurrencyTemplates();
    RegisterTowerPointTemplates();
    RegisterTowerUpgradeFxTemplate();
    engine::SceneRegistry::Register("LoadingScene", BuildLoadingScene);
    engine::SceneRegistry::Register("MainScene", BuildMainScene);
}

} // namespace ironcamp
