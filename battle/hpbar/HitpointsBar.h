// The small in-world bar over enemies, the hero and the camp: the share of hit points left, coloured
// along a gradient, hidden while full. Its owner calls it with a fraction.
#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/SmallBlocks.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
class Slider;
} // namespace engine::ui

// Colour keys over 0..1, blended linearly between neighbours.
struct ColorGradient {
    struct Key {
        float time = 0.f;
        engine::ui::Color color{1.f};
    };
    engine::small_blocks::Vector<Key> keys; // in ascending time; small blocks: every enemy built has a bar
    engine::ui::Color Evaluate(float t) const;
};

class HitpointsBar : public engine::Component {
public:
    // When on, the bar never hides or shows itself.
    bool IgnoreProgress = false;
    engine::ui::Slider* progressBar = nullptr;
    engine::ui::Image* progressImage = nullptr;
    ColorGradient stagesGradient;

    void Awake() override;
    // Turns the bar to the main camera, whatever way its owner faces, so it reads left to right and
    // drains towards its start edge.
    void LateUpdate() override;
    void SetProgress(float progress);
    void RefreshProgress();

    engine::Camera* MainCamera() const { return mainCamera; }

private:
    [[gnu::noinline]] void Face(engine::Transform& t, const glm::quat& camera, bool underParent,
                                const glm::quat& parentRotation);

    engine::Camera* mainCamera = nullptr;
    // The rotations the last facing was worked out from, and the facing.
    struct Faced {
        bool made = false;
        bool underParent = false;
        glm::quat camera{1.f, 0.f, 0.f, 0.f}, parentRotation{1.f, 0.f, 0.f, 0.f}, local{1.f, 0.f, 0.f, 0.f};
    } faced;
};
