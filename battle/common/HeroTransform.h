// The hero's transform as the battle finds it through the common options (null while there is no hero).
#pragma once

namespace engine {
class Transform;
}
class CommonOptions;

engine::Transform* HeroTransform(const CommonOptions* options);
