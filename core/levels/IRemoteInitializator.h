// What the loading scene asks of the main scene's region-configuration component: apply one region
// record, and hear that the loading scene has gone (which lets the main scene's start objects live).
#pragma once
#include <string_view>

struct StateRemoteInfo;

class IRemoteInitializator {
public:
    virtual ~IRemoteInitializator() = default;
    virtual void InitRemoteStateInfo(const StateRemoteInfo& info) = 0;
    virtual void ProcessSceneUnloaded(std::string_view sceneName) = 0;
};
