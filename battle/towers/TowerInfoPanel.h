// The small panel in the world over a tower point: its tower's level, damage and fire rate, and what the
// next upgrade adds. The point fades it in while the hero is near and keeps it turned to the camera.
#pragma once
#include <string>

#include "engine/Component.h"
#include "tween/Tween.h"

namespace engine {
class Camera;
namespace ui {
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace engine

class TowerInfoPanel : public engine::Component {
public:
    // Editor-set.
    engine::ui::CanvasGroup* panelBody = nullptr;
    engine::ui::Text* damageStatText = nullptr;
    engine::ui::Text* fireRateStatText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Image* typeIconImage = nullptr;
    engine::ui::Image* typeBackIconImage = nullptr;
    engine::GameObject* damageStatArrow = nullptr;
    engine::GameObject* fireRateStatArrow = nullptr;
    float fadingSpeed = 4.f; // alpha per second
    std::string statTextFormat = "{0} <color=#7CFC00>+{1}</color>";
    std::string statTextAsPercentFormat = "{0} <color=#7CFC00>+{1}%</color>";
    std::string noChangeStatTextFormat = "{0}{1}";
    std::string maxStatTextFormat = "{0} MAX";
    std::string levelFormat = "LVL {0}";

    bool IsShown = false;

    void Awake() override;

    void UpdateValues(int currentLevel, float currentDamage, float currentFireRate, float additionalDamage,
                      float additionalFireRate, bool plusValueAsPercent);
    void UpdateTypeIcons(const std::string& typeIcon, const std::string& typeBackIcon);
    void Show();
    void Hide();
    void UpdateLookDirection();

private:
    std::string StatText(float value, float addition, bool asPercent) const;
    void FadeTo(float alpha, bool deactivateAtEnd);

    tween::Tweener fadingTweener;
    engine::Camera* mainCamera = nullptr;
};
