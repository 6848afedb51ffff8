// The Play button: starts play.
#pragma once
#include "interface/hud/BaseButtonView.h"
#include "interface/hud/HudMediator.h"

// An empty type of its own, so that HudMediator can be instantiated for this button.
class PlayButtonView : public BaseButtonView {};

class PlayButtonMediator : public HudMediator<PlayButtonView> {
public:
    void OnRegister() override;
};
