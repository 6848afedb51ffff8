// What the HUD shows, as a JSON summary for the program's state dump.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

nlohmann::json DescribeHud(engine::Engine& engine);
