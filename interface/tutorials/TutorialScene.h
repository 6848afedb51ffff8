// Builds the main scene's tutorial objects from the "Tutorials" section of its scene data: the hint
// arrow that rides with the hero and the first-level tutorial with its list of hints. Bad or missing
// values are logged with their key and keep their defaults.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/json/JsonFields.h"

namespace engine {
class Transform;
}
class NavigationHint;
class HintDirectionArrowView;
class BasicTutorialEffectView;
class UpgradeTutorialEffectView;
class HandTutorialView;
namespace engine {
class GameObject;
}

// `section` is the "HintArrow" object (may be empty); `hero` is what the arrow follows.
HintDirectionArrowView& BuildHintArrow(const json::Json& section, engine::Transform* hero,
                                       const std::string& file);

// `section` is the "BasicTutorial" object: {"navigationHints": [hint ids, in step order],
// "initCurrencyPoint": [x, z] or [x, y, z]}. A listed id that no hint of `hints` has is logged and left
// out of the steps.
BasicTutorialEffectView& BuildBasicTutorial(const json::Json& section,
                                            const std::vector<NavigationHint*>& hints,
                                            const std::string& file);

// The upgrade tutorial's overlay, a canvas of its own above the popups. `section` is the "UpgradeTutorial"
// object: {"fadingSpeed", "stages": [{"target": path of the control, "childNum", "description"}],
// "buttonGroup": path of the upgrade button}; `find` turns a path into an object (null: none there, logged).
UpgradeTutorialEffectView&
BuildUpgradeTutorial(const json::Json& section,
                     const std::function<engine::GameObject*(const std::string&)>& find,
                     const std::string& file);

// The hand and its drag trajectory, on the HUD layer `parent`.
HandTutorialView& BuildHandTutorial(engine::GameObject& parent);
