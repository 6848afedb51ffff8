// Owns the one live saved record: reads it at start (making or repairing it as needed, never stopping
// on a bad file), and offers every change to saved progress as an operation that also writes the file.
// Writes asked for within one frame are joined into one at the end of that frame, where a copy of the
// record goes to the writer thread (SaveWriter); the frame never waits for the disk. On application
// pause, focus loss and quit, and when the context goes (a scene reload), a pending write is handed over
// at once and waited for. Without a running engine every write is carried out before the call returns.
#pragma once
#include <memory>
#include <string>

#include "core/save/DataManagerLinks.h"
#include "core/save/SaveInfo.h"
#include "core/save/SaveWriter.h"
#include "engine/Handle.h"

namespace di {
class Injector;
}
class IGameModel;
class PlayerOptions;
class CommonOptions;
class StatesOptions;
class RemoteConfigOptions;
struct WeaponUpgradedSignal;
class SaveGuard;
class CurrencyManager;
class StatsHelper;

class DataManager {
public:
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    void Inject(di::Injector& in);
    DataManagerLinks& Links() { return links; }

    // The live record (a new one in memory if asked for before Init).
    SaveInfo& GetSaveInfo() {
        CheckSaveInfo();
        return *saveInfo;
    }
    bool HasSaveInfo() const { return saveInfo != nullptr; }
    void SetSaveInfo(std::unique_ptr<SaveInfo> info) { saveInfo = std::move(info); }

    // Start-up.
    void Init();
    void CheckSaveInfo();
    void InitSaveInfo();

    // Writing.
    void SaveToFile();
    void CheckAndSaveToFile();
    void SaveCurrentInfo();
    void SaveAll();
    void SaveCurrencies();
    // Hands a pending write to the writer (end of frame); while the writer is busy it stays pending.
    void FlushPendingSave();
    // The same, then waits until the writer has written it (pause, focus loss, quit, teardown).
    void FlushAndWait();
    bool HasPendingSave() const { return pendingWrite; }
    // The live record changed in a way that waits for the next write (experience from a kill): nothing is
    // written now, but pause, focus loss, quit and teardown write it even when no write is pending.
    void MarkUnsavedChange() { unsavedChange = true; }

    void SaveAvoidCollisionPopupShown();
    void SaveVibrations(bool on);
    void SaveSounds(bool on);
    void SaveMusic(bool on);
    void SaveBaseHealed();
    void SaveBaseHealth(float health);
    void SaveShowedHandTutorial();
    void SaveLastSpeedChangeTime(float time);
    void SaveShowingOffer(const SavedOfferData& data);
    void AddSavedShowedOnceHints(const std::string& id);
    void AddSavedShowedOncePhrase(const std::string& id);
    void UnlockTowerIfNeed(const std::string& id);
    void AddDoneTutorial(TutorialType type, bool saveImmediately);

    // Weapons.
    void UpgradeOrUnlockWeapon(const std::string& weaponId);
    void UnlockWeapon(const std::string& weaponId);
    void AddSavedWeapon(const std::string& weaponId);
    void SelectWeapon(const std::string& weaponId);
    void AddTriedWeapon(const std::string& weaponId);

    // Regions and towers.
    void SaveStates(bool saveToFile);
    void SaveTowers();
    int GetPlayerTowersCount() const;
    void SetCurrentPlayerState(int stateOrder);
    void DeleteSaves();
    void ResetProgress();

    // The most experience a save keeps (an int shows it).
    static constexpr float kMaxPlayerXp = 1e9f;
    // The text written to the file for a record.
    static std::string Serialize(const SaveInfo& info);

private:
    struct FrameHook;
    void WriteNow(bool copyClock = true);
    bool Synchronous() const; // no running engine ends the frames: every write completes in its call
    void CopyWallet();
    void AttachToEngine();
    SavedWeaponInfo* FindWeapon(const std::string& id);
    int LastWeaponLevel(const std::string& weaponId); // -1: no balance record of that weapon
    bool ClampWeaponLevel(SavedWeaponInfo& weapon, const char* step);
    // Owned, or reached by the hero's level (the stats helper's test; without it, owned).
    bool IsWeaponUnlocked(const std::string& weaponId) const;
    struct Loaded;
    Loaded LoadRecord();

    std::unique_ptr<SaveInfo> saveInfo;
    DataManagerLinks links;
    IGameModel* model = nullptr;
    PlayerOptions* playerOptions = nullptr;
    CommonOptions* commonOptions = nullptr;
    StatesOptions* statesOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    WeaponUpgradedSignal* weaponUpgraded = nullptr;
    CurrencyManager* currencyManager = nullptr;
    StatsHelper* statsHelper = nullptr;
    std::unique_ptr<FrameHook> hook;
    engine::Handle<SaveGuard> guard;
    bool pendingWrite = false;
    bool unsavedChange = false;
    bool initialized = false; // nothing is written before the file has been read
    bool announced = false;   // the pending write has been logged
    SaveWriter writer;
};
