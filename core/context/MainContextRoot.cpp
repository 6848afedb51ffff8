/*
 * Builds the MainContext when the object awakes, starts it, and drops it when the object is
 * destroyed.
 */
#include "core/context/MainContextRoot.h"

#include "core/context/MainContext.h"
#include "engine/Log.h"

MainContextRoot::MainContextRoot() = default;
MainContextRoot::~MainContextRoot() = default;

void MainContextRoot::Awake() {
    ownContext = std::make_unique<MainContext>(&gameObject(), optionsRoot);
    engine::Log::Info("MainContextRoot -> Awake -> context built");
    ownContext->Start();
}

void MainContextRoot::OnDestroy() { ownContext.reset(); }

void MainContextRoot::OnApplicationQuit() {
    // The context may not have been built, or may already be gone, when the application quits.
    if (ownContext) ownContext->LogAppQuit();
}
