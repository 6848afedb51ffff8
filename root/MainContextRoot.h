// The main scene's composition root: creates and starts the one context when it wakes, and tears it
// down with the scene. Pausing or refocusing the app changes nothing in the game.
#pragma once
#include <memory>

#include "engine/Component.h"

class MainContext;
class OptionsRoot;

class MainContextRoot : public engine::Component {
public:
    MainContextRoot();
    ~MainContextRoot() override;
    OptionsRoot* optionsRoot = nullptr; // set by the scene builder before the object is activated

    MainContext* context() const { return ownContext.get(); }
    // Contexts built in this process (a lost region builds a new one).
    static inline int ContextsBuilt = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    std::unique_ptr<MainContext> ownContext;
};
