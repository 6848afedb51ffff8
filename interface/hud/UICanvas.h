// The HUD's two screens: the menu screen (the Play button) until play starts, then the play screen.
#pragma once
#include "core/context/BaseView.h"
#include "interface/hud/HudMediator.h"

namespace engine {
class GameObject;
}

class UICanvasView : public BaseView {
public:
    engine::GameObject* menuScreen = nullptr;
    engine::GameObject* playScreen = nullptr;

    void ShowMenuScreen();
    void ShowPlayScreen();
    bool IsPlayScreenShown() const;
    // Its first frame lifts the floating video ad's start-up blocker.
    void Start() override;
};

class UICanvasMediator : public HudMediator<UICanvasView> {
public:
    void OnRegister() override;
};
