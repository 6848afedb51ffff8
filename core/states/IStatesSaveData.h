// What region progression needs of the saved data: the saved progress of the regions and the writes.
// The data manager provides it; tests give a record in memory.
#pragma once
#include <string>
#include <vector>

struct SavedStateProgress {
    std::string Id;
    int DoneWavesCount = 0;
};

class IStatesSaveData {
public:
    virtual ~IStatesSaveData() = default;
    virtual std::vector<SavedStateProgress> SavedStates() const = 0;
    // Rebuilds the saved regions from the scene (StatesManager::BuildSavedStates); writes when asked.
    virtual void SaveStates(bool saveToFile) = 0;
    // Wallet, regions and towers, then the file.
    virtual void SaveAll() = 0;
    // One more level done towards the rewarded-video counting.
    virtual void AddDoneLevelCountingRewardeds() = 0;
};
