// Self-contained widgets that need no mediator: the level number text (the stored "CurrentLevel" + 1),
// the restart button (reloads the active scene), the customer-support button, shown only once remote
// configuration enables the support desk, with a badge of unread answers, and two old end screens.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui

class LevelNumberText : public engine::Component {
public:
    std::string textFormat = "LEVEL {0}";
    engine::ui::Text* numberText = nullptr;

    void Awake() override;
};

class RestartButton : public engine::Component {
public:
    engine::ui::Button* button = nullptr;

    void Awake() override;

private:
    engine::ScopedConnection click;
};

class SupportButton : public engine::Component {
public:
    engine::ui::CanvasGroup* supportBody = nullptr;
    engine::ui::Button* supportButton = nullptr;
    engine::ui::Button* faqButton = nullptr;
    engine::ui::Text* notificationsText = nullptr; // inside the badge, its parent

    void Awake() override;
    void OnDestroy() override;
    void ShowNotifications(int count);

private:
    engine::Routine InitRoutine();
    engine::Routine NotificationsRoutine();

    engine::RoutineHandle initRoutine;
    engine::RoutineHandle notificationsRoutine;
    engine::ScopedConnection supportClick;
    engine::ScopedConnection faqClick;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The two older end screens, replaced by the region won and lost popups; nothing shows them. Each is a
// single instance found when first asked for; enabled, it hides its list of objects, writes the coin
// amount and shows its next button once its fade-in has run.
class EndScreen : public engine::Component {
public:
    std::vector<engine::GameObject*> objectsToHide;
    engine::ui::Text* coinsText = nullptr;
    engine::ui::CanvasGroup* body = nullptr;
    engine::GameObject* nextButton = nullptr;
    float fadeTime = 0.5f;

    void SetCoins(int amount);
    void OnEnable() override;
    void OnDisable() override;

private:
    tween::Tweener fadeIn;
};

class WinScreen : public EndScreen {
public:
    static WinScreen* Instance();
};

class LoseScreen : public EndScreen {
public:
    static LoseScreen* Instance();
};
