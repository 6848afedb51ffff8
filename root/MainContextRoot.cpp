/*
 * Ties the life of one MainContext to this component's Awake and OnDestroy.
 */
#include "root/MainContextRoot.h"

#include "engine/Log.h"
#include "root/MainContext.h"

MainContextRoot::MainContextRoot() = default;
// Defined here, where MainContext is a complete type, because unique_ptr must be able to delete
// it.
MainContextRoot::~MainContextRoot() = default;

void MainContextRoot::Awake() {
    ownContext = std::make_unique<MainContext>(&gameObject(), optionsRoot);
    ++ContextsBuilt;
    engine::Log::Info("MainContextRoot -> Awake -> context built");
    ownContext->Start();
}

void MainContextRoot::OnDestroy() {
    ownContext.reset();
}

void MainContextRoot::OnApplicationQuit() {
    if (ownContext) ownContext->LogAppQuit();
}
