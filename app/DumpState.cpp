#include "app/DumpState.h"

#include "battle/currency/CurrencyContainerView.h"
#include "battle/enemy/BaseEnemyView.h"
#include "battle/flag/StateFlag.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/currency/CurrencyManager.h"
#include "core/balance/TowerInfo.h"
#include "core/model/IGameModel.h"
#include "core/model/ITowerPoint.h"
#include "core/model/IPlayerCamp.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace ironcamp {

namespace {
const char* kNonPopupScenes[] = {"MainScene", "LoadingScene", "UI", "DontDestroyOnLoad", "Untitled"};
}

nlohmann::json CollectState() {
    using nlohmann::json;
    json out = json::object();
    out["frames"] = engine::Time::frameCount;
    out["seconds"] = engine::Time::unscaledTime;
    auto* context = di::Context::Current();
    if (!context) {
        out["context"] = false;
        return out;
    }
    auto& in = context->injectionBinder();
    if (auto* data = in.TryGet<DataManager>()) {
        const SaveInfo& save = data->GetSaveInfo();
        out["wallet"] = {{"soft", save.SoftCount}, {"hard", save.HardCount}, {"tickets", save.TicketCount}};
    }
    if (auto* wallet = in.TryGet<CurrencyManager>())
        out["walletLive"] = {{"soft", wallet->Balance(CurrencyType::Soft)},
                             {"hard", wallet->Balance(CurrencyType::Hard)},
                             {"tickets", wallet->Balance(CurrencyType::Ticket)}};
    if (auto* states = in.TryGet<StatesManager>()) {
        const int current = states->CurrentEnemyStateNum();
        out["regionsWon"] = current;
        json regions = json::array();
        for (std::size_t i = 0; i < states->States().size(); ++i) {
            IEnemyState* s = states->States()[i];
            regions.push_back({{"id", s->Id()},
                               {"order", s->Order()},
                               {"won", static_cast<int>(i) < current},
                               {"waves", s->WaveObjects().size()},
                               {"savedDoneWaves", states->SavedDoneWavesCount(*s)},
                               {"flagCapturingAllowed", s->Flag().IsCapturingAllowed()}});
        }
        out["regions"] = regions;
        if (IEnemyState* c = states->CurrentEnemyState())
            out["currentRegion"] = {{"id", c->Id()}, {"order", c->Order()}};
    }
    if (auto* model = in.TryGet<IGameModel>()) {
        out["gameGoing"] = model->IsGameGoing();
        out["levelWin"] = model->IsLevelWin();
        out["levelLose"] = model->IsLevelLose();
        out["camp"] =
            model->PlayerCamp() ? json{{"destroyed", model->PlayerCamp()->IsDestroyed()}} : json(nullptr);
        int attacking = 0;
        for (auto& h : model->AttackingEnemies())
            attacking += h ? 1 : 0;
        out["attackingEnemies"] = attacking;
        json points = json::array();
        for (auto& h : model->TowerPoints())
            if (auto* p = h.Get())
                points.push_back({{"id", p->Id()},
                                  {"stage", p->CurrentUpgradingStageNum()},
                                  {"price", p->CurrentUpgradePrice()},
                                  {"tower", p->CurrentTowerInfo() ? p->CurrentTowerInfo()->Id : ""},
                                  {"max", p->IsUpgradedToMax()}});
        out["towerPoints"] = points;
    }
    auto& engine = engine::Engine::Current();
    int alive = 0;
    for (auto* enemy : engine.FindObjectsOfType<BaseEnemyView>())
        alive += enemy->IsDead() ? 0 : 1;
    out["enemiesAlive"] = alive;
    out["coinPiles"] = engine.FindObjectsOfType<CurrencyContainerView>().size();
    if (auto* hero = engine.FindObjectOfType<PlayerCharacterView>()) {
        const glm::vec3 p = hero->transform().position();
        out["hero"] = {{"dead", hero->IsDead()}, {"position", {p.x, p.y, p.z}}};
    }
    json popups = json::array();
    for (auto* scene : engine.Scenes().AllScenes()) {
        bool popup = true;
        for (const char* name : kNonPopupScenes)
            popup = popup && scene->name() != name;
        if (popup) popups.push_back(scene->name());
    }
    out["openPopups"] = popups;
    return out;
}

bool WriteState(const std::string& path) {
    return engine::FileSystem::WriteAllText(path, CollectState().dump(2));
}

} // namespace ironcamp
