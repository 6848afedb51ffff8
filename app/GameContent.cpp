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
#include "interface/popups/PopupScenes.h"
#include "interface/towerbuy/TowerBuyPanel.h"
#include "interface/effects/FlyingCurrency.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace ironcamp {

namespace {
void SetUpLayerCollisions() {
    // A coin pile is collected by the hero (or the truck), never by an enemy or a corpse, and piles do
    // not touch each other: those layers never meet, so their pairs are not even looked at.
    const int currency = engine::LayerMask::NameToLayer("Currency");
    for (const char* other : {"Enemy", "DeadEnemy", "Currency"})
        engine::Physics::IgnoreLayerCollision(currency, engine::LayerMask::NameToLayer(other));
    // A tower's range looks only for living enemies (their roots, tagged "Enemy", on the "Enemy" layer):
    // bullets, corpses, piles, the hero and other ranges inside it are never paired with it.
    const int range = engine::LayerMask::NameToLayer("TowerRange");
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer)
        if (layer != enemy) engine::Physics::IgnoreLayerCollision(range, layer);
}
} // namespace

void RegisterGameContent() {
    SetUpLayerCollisions();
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
    RegisterTowerBuyTemplates();
    RegisterFlyingCurrencyTemplate();
    engine::SceneRegistry::Register("LoadingScene", BuildLoadingScene);
    engine::SceneRegistry::Register("MainScene", BuildMainScene);
    RegisterPopupScenes();
}

} // namespace ironcamp
