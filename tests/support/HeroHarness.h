// The battle harness plus the hero: player and remote options, saved data with a selected weapon, the
// touch manager, the hero's mediator, and the hero built from his template with a pistol.
#pragma once
#include <memory>
#include <vector>

#include <map>
#include <string>

#include "battle/common/BattleSounds.h"
#include "battle/player/PlayerCharacterMediator.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/player/PlayerTemplates.h"
#include "battle/spawn/SpawnBulletModel.h"
#include "battle/weapons/WeaponTemplates.h"
#include "core/input/TouchManager.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "engine/input/Input.h"
#include "support/BattleHarness.h"
#include "support/TestWeaponInfo.h"

// SetUp prepares the options, templates, two weapons and counting sounds but leaves the context to
// StartHero, so a test can change option fields in between. StartHero binds those same objects,
// installs a save, subscribes to bullet spawns and only then instantiates the hero. Tests advance
// frames with StepSeconds and read the results from shots and plays.
class HeroHarness : public BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        engine::Input::Reset();
        RegisterWeaponTemplates();
        RegisterPlayerTemplates();
        auto* optionsObject = engine::GameObject::Create("HeroOptions");
        // Both option components live on this scene object; player and remote are non-owning
        // pointers to them.
        player = &optionsObject->AddComponent<PlayerOptions>();
        remote = &optionsObject->AddComponent<RemoteConfigOptions>();
        player->AccelerationSpeed = 20.f;
        player->DirectionChangingSpeed = 50.f;
        player->MinMovingTouchShift = 0.02f;
        player->MovingAimingSpeed = 100.f;
        player->StayingAimingSpeed = 100.f;
        player->EnemyAttackRadius = 1.f;
        player->EnemyFollowRadius = 2.f;
        player->AttackRangeRadiusRatio = 1.f;
        pistol = MakeWeaponInfo("pistol", WeaponType::Pistol, {{30.f, 2.f, 6.f}});
        rifle = MakeWeaponInfo("rifle", WeaponType::MachineGun, {{10.f, 4.f, 8.f}});
        // Weapons gets raw pointers, so the pistol and rifle members must outlive every use of
        // these options.
        player->Weapons = {pistol.get(), rifle.get()};
        // Sounds by name: unique ids count their plays.
        sounds.createUniqueSoundId = [this](std::string_view name, engine::Handle<engine::GameObject>) {
            soundNames.emplace_back(name);
            // The id is the name's index: the first sound gets 1 - 1 = 0. Creating the same name
            // twice gives two ids, but both count under one key in plays.
            return static_cast<int>(soundNames.size()) - 1;
        };
        sounds.playById = [this](int id) { ++plays[soundNames[static_cast<std::size_t>(id)]]; };
        sounds.playByType = [this](std::string_view name, const glm::vec3&) { ++plays[std::string(name)]; };
    }

    void StartHero(const char* selectedWeapon = "pistol", std::function<void(di::Context&)> more = {}) {
        // The extra callback is captured by value and runs after the bindings here, so a test can
        // add its own.
        StartContext([this, more](di::Context& c) {
            auto& in = c.injectionBinder();
            in.BindValue<PlayerOptions>(*player);
            in.BindValue<RemoteConfigOptions>(*remote);
            in.BindSingleton<DataManager>();
            in.BindValue<BattleSounds>(sounds);
            in.BindSingleton<TouchManager>();
            in.BindSignal<StartStateWinEffectSignal>();
            in.BindSignal<StartStateLoseEffectSignal>();
            in.BindSignal<OnPlayerAttackedSignal>();
            in.BindSignal<PlayerStatsUpdatedSignal>();
            in.BindSignal<ReviveBaseSignal>();
            in.BindSignal<RespawnPlayerSignal>();
            in.BindSignal<LevelPlayStartSignal>();
            in.BindSignal<OnPlayerDeadSignal>();
            c.mediationBinder().Bind<PlayerCharacterView, PlayerCharacterMediator>();
            if (more) more(c);
        });
        auto save = std::make_unique<SaveInfo>();
        // Passing null keeps whatever id a new SaveInfo starts with.
        if (selectedWeapon) save->SelectedWeaponId = selectedWeapon;
        in().Get<DataManager>().SetSaveInfo(std::move(save));
        in().Get<CoroutineExecutor>().SetContextView(root);
        touches = &in().Get<TouchManager>();
        // Subscribed before the hero exists, so a bullet spawned during his creation is recorded
        // too.
        shotsConnection = in().Get<SpawnBulletSignal>().AddListener(
            [this](const SpawnBulletModel& m) { shots.push_back(m); });
        auto* object = engine::Resources::Instantiate(PlayerCharacterTemplatePath);
        hero = object ? object->GetComponent<PlayerCharacterView>() : nullptr;
        // A failed assertion returns from StartHero alone; the calling test goes on unless it
        // checks for fatal failures.
        ASSERT_NE(hero, nullptr);
        mediator = object->GetComponent<PlayerCharacterMediator>();
        ASSERT_NE(mediator, nullptr);
        model().SetIsGameGoing(true); // play has started, as the Play button starts it
    }

    // Rounds to the nearest frame at 60 per second: 0.02 s gives 1.2 + 0.5 = 1.7, cut to 1 frame,
    // while 0.005 s gives 0.8 and steps none.
    void StepSeconds(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

    PlayerOptions* player = nullptr;
    RemoteConfigOptions* remote = nullptr;
    std::unique_ptr<WeaponInfo> pistol, rifle;
    TouchManager* touches = nullptr;
    PlayerCharacterView* hero = nullptr;
    PlayerCharacterMediator* mediator = nullptr;
    std::vector<SpawnBulletModel> shots;
    BattleSounds sounds;
    std::vector<std::string> soundNames;
    std::map<std::string, int> plays;
    // Declared last, so it is destroyed before shots, which its listener fills.
    engine::ScopedConnection shotsConnection;
};
