#include "core/save/DataManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/options/PlayerOptions.h"
#include "core/options/StatesOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/SaveGuard.h"
#include "core/save/SaveSystem.h"
#include "core/save/SaveText.h"
#include "core/services/DateManager.h"
#include "core/signals/Signals.h"
#include "core/stats/StatsHelper.h"
#include "di/Injector.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
void GameLog(const std::string& text) {
    Debugger::Log(text);
}
void GameLogError(const std::string& text) {
    Debugger::LogError(text);
}

std::string JoinIssues(const std::vector<std::string>& issues) {
    std::string out;
    for (std::size_t i = 0; i < issues.size() && i < 8; ++i)
        out += (i ? "; " : "") + issues[i];
    if (issues.size() > 8) out += "; and " + std::to_string(issues.size() - 8) + " more";
    return out;
}
} // namespace

// Joins the writes of a frame into one, after the frame's end-of-frame routines.
struct DataManager::FrameHook : engine::EngineSystem {
    DataManager* owner = nullptr;
    engine::Engine* engine = nullptr;
    void OnEndOfFrame() override { owner->FlushPendingSave(); }
};

DataManager::DataManager() = default;

DataManager::~DataManager() {
    FlushAndWait();
    if (hook && hook->engine && engine::Engine::TryCurrent() == hook->engine)
        hook->engine->RemoveSystem(hook.get());
    if (auto* g = guard.Get()) g->flush = nullptr;
}

void DataManager::Inject(di::Injector& in) {
    model = in.TryGet<IGameModel>();
    playerOptions = in.TryGet<PlayerOptions>();
    commonOptions = in.TryGet<CommonOptions>();
    statesOptions = in.TryGet<StatesOptions>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    weaponUpgraded = in.TryGet<WeaponUpgradedSignal>();
    currencyManager = in.TryGet<CurrencyManager>();
    statsHelper = in.TryGet<StatsHelper>();
}

void DataManager::AttachToEngine() {
    auto* eng = engine::Engine::TryCurrent();
    if (!eng || (hook && hook->engine == eng)) return;
    hook = std::make_unique<FrameHook>();
    hook->owner = this;
    hook->engine = eng;
    eng->AddSystem(hook.get());
    auto* object = engine::GameObject::Create("SaveGuard");
    auto& g = object->AddComponent<SaveGuard>();
    g.flush = [this] { FlushAndWait(); };
    guard.Reset(&g);
}

// ---- start-up ----

// What the start found on disk, for the record and for the writer.
struct DataManager::Loaded {
    std::unique_ptr<SaveInfo> info;        // empty: a new record is made
    bool writeAtOnce = false;              // the file is to be replaced by the record at once
    std::optional<std::string> goodText;   // Save.txt's text, when it was loaded cleanly
    std::optional<std::string> backupText; // the backup's text, when it was read
    bool keepSaveFile = false;             // Save.txt could not be used nor moved aside: never write over it
};

DataManager::Loaded DataManager::LoadRecord() {
    const std::string where = "DataManager -> Init -> ";
    Loaded out;
    const SaveRead save = SaveSystem::Read(SaveSystem::Path());
    std::string line; // what was wrong with Save.txt, when something was
    if (save.kind == SaveRead::Kind::Text) {
        auto result = SaveInfoFromText(save.text);
        if (result.info && result.issues.empty()) {
            out.goodText = save.text;
            out.info = std::move(result.info);
            return out;
        }
        const std::string aside = SaveSystem::KeepAside(save.text);
        const std::string kept = aside.empty() ? "nothing (the copy failed)" : aside;
        if (result.info) {
            // Repaired in memory; the file is replaced by the repaired record in one rename.
            GameLogError(where + "Save.txt has bad values, defaults taken (" + JoinIssues(result.issues) +
                         "); the original was kept as " + kept);
            out.info = std::move(result.info);
            out.writeAtOnce = true;
            return out;
        }
        // A text that cannot be kept aside stays where it is, so that it is never lost.
        out.keepSaveFile = aside.empty();
        line = where + "Save.txt " + result.failure + "; kept as " +
               (aside.empty() ? "nothing (the copy failed), so it is left in place" : aside) + "; ";
    } else if (save.kind == SaveRead::Kind::Unreadable) {
        // Never written over: moved aside whole, or else left alone.
        const std::string aside = SaveSystem::MoveAside(SaveSystem::Path());
        out.keepSaveFile = aside.empty();
        line = where + "Save.txt cannot be read (it " + save.why + "); " +
               (aside.empty() ? "it is left in place" : "kept as " + aside) + "; ";
    }
    // No usable Save.txt: the backup, else a new record.
    out.writeAtOnce = true;
    const SaveRead backup = SaveSystem::Read(SaveSystem::BackupPath());
    if (backup.kind == SaveRead::Kind::Text) {
        out.backupText = backup.text;
        auto restored = SaveInfoFromText(backup.text);
        if (restored.info) {
            GameLogError(
                (line.empty() ? where + "Save.txt is missing; " : line) + "the backup save was restored" +
                (restored.issues.empty() ? "" : " (with defaults for " + JoinIssues(restored.issues) + ")"));
            out.info = std::move(restored.info);
            return out;
        }
        GameLogError((line.empty() ? where + "Save.txt is missing; " : line) + "the backup " +
                     restored.failure + " too; a new save was made");
        return out;
    }
    if (!line.empty())
        GameLogError(
            line +
            (backup.kind == SaveRead::Kind::Unreadable ? "the backup cannot be read either" : "no backup") +
            "; a new save was made");
    return out;
}

void DataManager::Init() {
    AttachToEngine();
    SaveSystem::Init();
    pendingWrite = false;
    Loaded loaded = LoadRecord();
    writer.Reset(std::move(loaded.goodText), std::move(loaded.backupText), loaded.keepSaveFile);
    if (loaded.keepSaveFile)
        GameLogError("DataManager -> Init -> this run is saved to Save.txt.bak, since Save.txt must be kept");
    initialized = true;
    const bool fresh = !loaded.info;
    saveInfo = std::move(loaded.info);
    if (fresh) CheckSaveInfo();
    // The clock has not read the saved offset yet, so the record's own offset is written.
    if (loaded.writeAtOnce || fresh) WriteNow(false);
    // The saved offset is the clock's before anything below compares offer dates with "now".
    DateManager::SetAddedHoursAmount(saveInfo->AddedHoursTime);
    InitSaveInfo();
}

void DataManager::CheckSaveInfo() {
    if (saveInfo) return;
    saveInfo = std::make_unique<SaveInfo>();
    saveInfo->BundleId = engine::Application::version;
    saveInfo->FirtStartDate = DateManager::DeviceNow();
}

void DataManager::InitSaveInfo() {
    CheckSaveInfo();
    auto& s = *saveInfo;
    if (!s.CampStatsInfos) {
        s.CampStatsInfos.emplace();
        // One entry per camp stat, however long the list of stages is.
        if (remoteConfig)
            for (auto& stage : remoteConfig->CampStatsUpgradingStages())
                if (std::none_of(s.CampStatsInfos->begin(), s.CampStatsInfos->end(),
                                 [&](const CurrentCampStatsInfo& c) { return c.Type == stage.Type; }))
                    s.CampStatsInfos->push_back({stage.Type, 0, 0});
    }
    if (!s.SavedWeaponInfos) {
        const WeaponInfo* first =
            playerOptions && !playerOptions->Weapons.empty() ? playerOptions->Weapons.front() : nullptr;
        if (first) {
            s.SelectedWeaponId = first->Id;
            s.SavedWeaponInfos = std::vector<SavedWeaponInfo>{{first->Id, 0, true}};
        } else {
            // Left null, so that a later start with the weapon data in place repairs it.
            GameLogError(
                "DataManager -> InitSaveInfo -> the player options list no weapon; no first weapon saved");
        }
    }
    // A selected weapon the hero has not unlocked (a broken or edited file) does not go into his hands: the
    // first unlocked weapon does, and the rest of the record stays.
    if (s.SelectedWeaponId && playerOptions && !IsWeaponUnlocked(*s.SelectedWeaponId)) {
        const WeaponInfo* fallback = nullptr;
        for (const WeaponInfo* weapon : playerOptions->Weapons)
            if (weapon && IsWeaponUnlocked(weapon->Id)) {
                fallback = weapon;
                break;
            }
        if (fallback) {
            GameLogError("DataManager -> InitSaveInfo -> the selected weapon " + *s.SelectedWeaponId +
                         " is not unlocked; " + fallback->Id + " is selected instead");
            s.SelectedWeaponId = fallback->Id;
        }
    }
    // A stage below the first (a broken file) is the first: a purchase from it would buy nothing.
    if (s.PlayerUpgradingStage < 0) {
        GameLogError("DataManager -> InitSaveInfo -> the hero's stage " + std::to_string(s.PlayerUpgradingStage) +
                     " is below the first; kept at 0");
        s.PlayerUpgradingStage = 0;
    }
    // Levels past their weapon's table are brought back to its last level, once the table in force is
    // final (before remote configuration is ready a longer remote table may still come); so is a hero's
    // stage past the last.
    if (s.SavedWeaponInfos && RemoteConfigOptions::IsReady())
        for (auto& w : *s.SavedWeaponInfos)
            ClampWeaponLevel(w, "InitSaveInfo");
    if (remoteConfig && RemoteConfigOptions::IsReady()) {
        const int last = static_cast<int>(remoteConfig->PlayerLevelInfos().size()) - 1;
        if (last >= 0 && s.PlayerUpgradingStage > last) {
            GameLogError("DataManager -> InitSaveInfo -> the hero's stage " +
                         std::to_string(s.PlayerUpgradingStage) + " is past the last; kept at " +
                         std::to_string(last));
            s.PlayerUpgradingStage = last;
        }
    }
    // Experience below 0 or beyond what an int shows (a broken file) is brought within 0..kMaxPlayerXp.
    if (!(s.PlayerXp >= 0.f && s.PlayerXp <= kMaxPlayerXp)) {
        const float kept = s.PlayerXp > kMaxPlayerXp ? kMaxPlayerXp : 0.f;
        char text[96];
        std::snprintf(text, sizeof text, "%g is outside 0..%g; kept at %g", static_cast<double>(s.PlayerXp),
                      static_cast<double>(kMaxPlayerXp), static_cast<double>(kept));
        GameLogError(std::string("DataManager -> InitSaveInfo -> the hero's experience ") + text);
        s.PlayerXp = kept;
    }
    if (links.updateLockedOffers) links.updateLockedOffers();
}

bool DataManager::IsWeaponUnlocked(const std::string& weaponId) const {
    if (statsHelper) return statsHelper->IsWeaponUnlocked(weaponId);
    const auto& saved = saveInfo->SavedWeaponInfos;
    return saved && std::any_of(saved->begin(), saved->end(),
                                [&](const SavedWeaponInfo& w) { return w.Id == weaponId; });
}

int DataManager::LastWeaponLevel(const std::string& weaponId) {
    if (!remoteConfig) return -1;
    for (auto& record : remoteConfig->WeaponInfos())
        if (record.Id == weaponId) return static_cast<int>(record.Levels.size()) - 1;
    return -1;
}

bool DataManager::ClampWeaponLevel(SavedWeaponInfo& weapon, const char* step) {
    const int last = LastWeaponLevel(weapon.Id);
    if (last < 0 || weapon.Level <= last) return false;
    GameLogError("DataManager -> " + std::string(step) + " -> weapon " + weapon.Id + " at level " +
                 std::to_string(weapon.Level) + " has only " + std::to_string(last + 1) +
                 " levels; kept at " + std::to_string(last));
    weapon.Level = last;
    return true;
}

// ---- writing ----

std::string DataManager::Serialize(const SaveInfo& info) {
    return SaveInfoToText(info);
}

bool DataManager::Synchronous() const {
    return !hook || engine::Engine::TryCurrent() != hook->engine;
}

void DataManager::SaveToFile() {
    pendingWrite = true;
    if (Synchronous()) FlushPendingSave();
}

void DataManager::FlushPendingSave() {
    if (!pendingWrite) return;
    // The write is announced in the frame that asked for it. While the writer is still busy the record
    // is not copied again: a later frame hands over the newest state once the writer is free, so a long
    // write costs the frames nothing.
    if (initialized && !announced) {
        GameLog("Save to file");
        announced = true;
    }
    if (Synchronous() || writer.Idle()) WriteNow();
}

void DataManager::FlushAndWait() {
    writer.Wait();
    if (pendingWrite || unsavedChange) WriteNow();
    writer.Wait();
}

void DataManager::WriteNow(bool copyClock) {
    pendingWrite = false;
    unsavedChange = false;
    if (!initialized) {
        GameLogError(
            "DataManager -> SaveToFile -> asked for before Init; not written, so the save on disk is kept");
        return;
    }
    CheckSaveInfo();
    if (copyClock && links.addedHours) saveInfo->AddedHoursTime = links.addedHours();
    if (!announced) GameLog("Save to file");
    announced = false;
    // A copy, so that the game changes the live record while the writer turns the copy into text.
    writer.Submit(*saveInfo);
    if (Synchronous()) writer.Wait();
}

void DataManager::CheckAndSaveToFile() {
    CheckSaveInfo();
    SaveToFile();
}

void DataManager::SaveCurrentInfo() {
    SaveToFile();
}

void DataManager::CopyWallet() {
    // Before the wallet has read the save, the saved counts stand.
    if (!currencyManager || !currencyManager->IsInited()) return;
    saveInfo->SoftCount = currencyManager->Balance(CurrencyType::Soft);
    saveInfo->HardCount = currencyManager->Balance(CurrencyType::Hard);
    saveInfo->TicketCount = currencyManager->Balance(CurrencyType::Ticket);
}

void DataManager::SaveCurrencies() {
    CheckSaveInfo();
    CopyWallet();
    SaveToFile();
}

void DataManager::SaveAll() {
    CheckSaveInfo();
    CopyWallet();
    SaveStates(false);
    SaveTowers();
    SaveToFile();
}

void DataManager::SaveAvoidCollisionPopupShown() {
    GetSaveInfo().AvoidCollisionPopupShown = true;
    SaveToFile();
}

void DataManager::SaveVibrations(bool on) {
    GetSaveInfo().Vibrations = on;
    SaveToFile();
}

void DataManager::SaveSounds(bool on) {
    const bool changed = GetSaveInfo().Sounds != on;
    saveInfo->Sounds = on;
    SaveToFile();
    if (changed && links.onSoundsStateChange) links.onSoundsStateChange();
}

void DataManager::SaveMusic(bool on) {
    const bool changed = GetSaveInfo().Music != on;
    saveInfo->Music = on;
    SaveToFile();
    if (changed && links.onMusicStateChange) links.onMusicStateChange();
}

void DataManager::SaveBaseHealed() {
    GetSaveInfo().BaseHealed = true;
    SaveToFile();
}

void DataManager::SaveBaseHealth(float health) {
    GetSaveInfo().CampHP = health;
    SaveToFile();
}

void DataManager::SaveShowedHandTutorial() {
    GetSaveInfo().ShowedHandTutorial = true;
    SaveToFile();
}

void DataManager::SaveLastSpeedChangeTime(float time) {
    GetSaveInfo().LastSpeedChangeTime = time;
    SaveToFile();
}

void DataManager::SaveShowingOffer(const SavedOfferData& data) {
    GetSaveInfo().ShowingOffers.push_back(data);
    SaveToFile();
}

void DataManager::AddSavedShowedOnceHints(const std::string& id) {
    GetSaveInfo().ShowedOnceHints.push_back(id);
    SaveToFile();
}

void DataManager::AddSavedShowedOncePhrase(const std::string& id) {
    GetSaveInfo().ShowedOncePhrasesIds.push_back(id);
    SaveToFile();
}

void DataManager::UnlockTowerIfNeed(const std::string& id) {
    auto& towers = GetSaveInfo().UnlockedTowers;
    if (std::find(towers.begin(), towers.end(), id) != towers.end()) return;
    towers.push_back(id);
    SaveToFile();
}

void DataManager::AddDoneTutorial(TutorialType type, bool saveImmediately) {
    GetSaveInfo().DoneTutorials.push_back(type);
    if (saveImmediately) SaveToFile();
}

// ---- weapons ----

SavedWeaponInfo* DataManager::FindWeapon(const std::string& id) {
    auto& s = GetSaveInfo();
    if (!s.SavedWeaponInfos) s.SavedWeaponInfos.emplace();
    for (auto& w : *s.SavedWeaponInfos)
        if (w.Id == id) return &w;
    return nullptr;
}

void DataManager::UpgradeOrUnlockWeapon(const std::string& weaponId) {
    if (auto* w = FindWeapon(weaponId)) {
        ++w->Level;
        ClampWeaponLevel(*w, "UpgradeOrUnlockWeapon");
    } else {
        const bool unlocked = links.isWeaponUnlocked ? links.isWeaponUnlocked(weaponId)
                                                     : statsHelper && statsHelper->IsWeaponUnlocked(weaponId);
        saveInfo->SavedWeaponInfos->push_back({weaponId, unlocked ? 1 : 0, false});
    }
    if (weaponUpgraded) weaponUpgraded->Dispatch(weaponId);
    if (links.playWeaponBuyUpgrade) links.playWeaponBuyUpgrade();
    SaveAll();
}

void DataManager::UnlockWeapon(const std::string& weaponId) {
    if (!FindWeapon(weaponId)) saveInfo->SavedWeaponInfos->push_back({weaponId, 0, false});
    SaveAll();
}

void DataManager::AddSavedWeapon(const std::string& weaponId) {
    if (FindWeapon(weaponId)) return;
    saveInfo->SavedWeaponInfos->push_back({weaponId, 0, false});
    SaveAll();
}

void DataManager::SelectWeapon(const std::string& weaponId) {
    GetSaveInfo().SelectedWeaponId = weaponId;
    if (!FindWeapon(weaponId)) AddSavedWeapon(weaponId);
    if (auto* w = FindWeapon(weaponId)) w->WasSelected = true;
    SaveAll();
}

void DataManager::AddTriedWeapon(const std::string& weaponId) {
    GetSaveInfo().TriedWeapon.push_back(weaponId);
    SaveAll();
}

// ---- regions and towers ----

void DataManager::SaveStates(bool saveToFile) {
    auto& s = GetSaveInfo();
    s.SavedStates.clear();
    const SaveSceneSnapshot scene = links.scene ? links.scene() : SaveSceneSnapshot{};
    const int current = links.currentEnemyStateNum ? links.currentEnemyStateNum() : 0;
    const bool anyAttacking = model && !model->AttackingEnemies().empty();
    for (auto& region : scene.EnemyStates) {
        if (region.Order > current) break;
        int n = region.InactiveWaveObjects;
        // The last wave of the current region counts as done only once its fight is over and won.
        if (region.Order == current && region.InactiveWaveObjects == region.WaveObjects &&
            (anyAttacking || !scene.HeroAlive))
            --n;
        if (n > 0) s.SavedStates.push_back({region.Id, n});
    }
    if (saveToFile) SaveToFile();
}

void DataManager::SaveTowers() {
    engine::Log::Info("Saving towers");
    CheckSaveInfo();
    auto& s = *saveInfo;
    // Points not shown yet keep the records they had.
    const std::vector<SavedTowerInfo> before = std::move(s.SavedTowerInfos);
    s.SavedTowerInfos.clear();
    const SaveSceneSnapshot scene = links.scene ? links.scene() : SaveSceneSnapshot{};
    const bool popupMode = remoteConfig && remoteConfig->enableTowerPopup;
    auto savePoints = [&](const std::vector<TowerPointSnapshot>& points) {
        for (auto& p : points) {
            const bool taken = std::any_of(s.SavedTowerInfos.begin(), s.SavedTowerInfos.end(),
                                           [&](const SavedTowerInfo& t) { return t.Id == p.Id; });
            if (taken) continue;
            if (!p.Loaded) {
                for (const auto& old : before)
                    if (old.Id == p.Id) s.SavedTowerInfos.push_back(old);
                continue;
            }
            if (popupMode) {
                if (p.HasTower) s.SavedTowerInfos.push_back({p.Id, p.TowerId, 0, p.CurrentUpgradePrice});
            } else if (p.CurrentUpgradingStageNum > 0 ||
                       (p.CurrentUpgradePrice > 0 && p.CurrentUpgradePrice < p.FullPrice)) {
                s.SavedTowerInfos.push_back({p.Id, "", p.CurrentUpgradingStageNum, p.CurrentUpgradePrice});
            }
        }
    };
    for (auto& region : scene.EnemyStates) {
        const bool held = std::any_of(s.SavedStates.begin(), s.SavedStates.end(),
                                      [&](const SavedStateInfo& st) { return st.Id == region.Id; });
        if (held) savePoints(region.TowerPoints);
    }
    savePoints(scene.PlayerStateTowerPoints);
    SaveToFile();
}

int DataManager::GetPlayerTowersCount() const {
    if (!saveInfo) return 0;
    // Stage-mode towers have a stage; towers of the buy-popup mode are at stage 0 with a tower id.
    return static_cast<int>(
        std::count_if(saveInfo->SavedTowerInfos.begin(), saveInfo->SavedTowerInfos.end(),
                      [](const SavedTowerInfo& t) { return t.StageNumber > 0 || !t.TowerId.empty(); }));
}

void DataManager::SetCurrentPlayerState(int stateOrder) {
    auto& s = GetSaveInfo();
    s.SavedStates.clear();
    const SaveSceneSnapshot scene = links.scene ? links.scene() : SaveSceneSnapshot{};
    for (auto& region : scene.EnemyStates)
        if (region.Order <= stateOrder && region.WaveObjects > 0)
            s.SavedStates.push_back({region.Id, region.WaveObjects});
    SaveToFile();
}

void DataManager::DeleteSaves() {
    // The live record is replaced by a fresh, repaired one and written, so nothing reads a null record
    // and the file never holds an empty text.
    pendingWrite = false;
    saveInfo.reset();
    CheckSaveInfo();
    InitSaveInfo();
    WriteNow(false);
}

void DataManager::ResetProgress() {
    auto& s = GetSaveInfo();
    s.CampStatsInfos.reset();
    s.PlayerUpgradingStage = 0;
    s.SelectedWeaponId = std::string();
    s.SavedWeaponInfos.reset();
    s.PlayerXp = 0.f;
    s.SavedCampUpgradePrice = -1;
    s.SoftCount = playerOptions ? playerOptions->DefaultGoldAmount : 0;
    s.ProgressResetted = true;
    InitSaveInfo();
    SaveToFile();
}
