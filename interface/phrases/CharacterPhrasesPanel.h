// The hero's speech bubble: a small world-space panel over his head that turns to the camera, fades in
// with a sound when a phrase shows and fades out when it goes (both on game time).
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class CanvasGroup;
class LayoutGroup;
class Text;
} // namespace engine::ui
class SoundsManager;

class CharacterPhrasesPanel : public engine::Component {
public:
    // Scene data.
    float fadingSpeed = 3.f;
    engine::ui::CanvasGroup* panelGroup = nullptr;
    engine::ui::LayoutGroup* layoutGroup = nullptr;
    engine::ui::Text* phraseText = nullptr;

    void Awake() override;
    void LateUpdate() override;
    engine::Routine Show(std::string text, SoundsManager& sounds);
    engine::Routine Hide();
    float Alpha() const;
    std::string ShownText() const;

private:
    engine::Camera* mainCamera = nullptr;
};
