// The simple popups opened without a parameter: the pause popup (continue, the privacy policy and user
// agreement pages, the publisher's support contact and, where offered, more games), the one-time
// avoid-collision tip and the no-connection notice.
#pragma once
#include <vector>

#include "interface/popups/BaseScenePopupView.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

class PausePopupView : public BaseScenePopupView {
public:
    // Scene data.
    engine::ui::Button* continueButton = nullptr;
    engine::ui::Button* YinSiButton = nullptr;       // privacy policy
    engine::ui::Button* YongHuXieYiButton = nullptr; // user agreement
    engine::ui::Text* EmailText = nullptr;           // the publisher's support contact
    engine::ui::Button* GDJCButton = nullptr;        // more games

    void Init() override;

private:
    void Continue();
    std::vector<engine::ScopedConnection> clicks;
};

class AvoidCollisionView : public BaseScenePopupView {
public:
    engine::ui::Button* continueButton = nullptr;

    void Init() override;

private:
    std::vector<engine::ScopedConnection> clicks;
};

class NoConnectionPopupView : public BaseScenePopupView {};
