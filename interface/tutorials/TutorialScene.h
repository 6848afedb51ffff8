// Builds the main scene's tutorial objects from the "Tutorials" section of its scene data: the hint
// arrow that rides with the hero and the first-level tutorial with its list of hints. Bad or missing
// values are logged with their key and keep their defaults.
#pragma once
#include <string>
#include <vector>

#include "core/json/JsonFields.h"

namespace engine {
class Transform;
}
class NavigationHint;
class HintDirectionArrowView;
class BasicTutorialEffectView;

// `section` is the "HintArrow" object (may be empty); `hero` is what the arrow follows.
HintDirectionArrowView& BuildHintArrow(const json::Json& section, engine::Transform* hero,
                                       const std::string& file);

// `section` is the "BasicTutorial" object: {"navigationHints": [hint ids, in step order],
// "initCurrencyPoint": [x, z] or [x, y, z]}. A listed id that no hint of `hints` has is logged and left
// out of the steps.
BasicTutorialEffectView& BuildBasicTutorial(const json::Json& section,
                                            const std::vector<NavigationHint*>& hints,
                                            const std::string& file);
