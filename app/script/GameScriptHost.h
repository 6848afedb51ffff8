// The script's view of the running game: the finger goes through the input feed, buttons are tapped by
// name, objects are found by name and the hero by its "Player" tag.
#pragma once
#include "app/script/Script.h"

namespace engine {
class Backend;
}

namespace ironcamp {

class GameScriptHost : public ScriptHost {
public:
    explicit GameScriptHost(engine::Backend& backend) : backend(backend) {}
    void PointerDown(glm::vec2 screen) override;
    void PointerMove(glm::vec2 screen) override;
    void PointerUp(glm::vec2 screen) override;
    bool TapButton(const std::string& name) override;
    std::optional<glm::vec3> WorldPositionOf(const std::string& objectName) override;
    std::optional<glm::vec3> HeroPosition() override;
    glm::vec2 ScreenSize() override;
    bool Screenshot(const std::string& path) override;
    bool Key(const std::string& key) override;
    bool ShowPopup(const std::string& name) override;
    void Quit() override;
    bool Holds(const ScriptCondition& condition) override;
    std::optional<glm::vec3> NearestCoinPile() override;
    bool IsReady() override;

private:
    engine::Backend& backend;
};

} // namespace ironcamp
