// What the popups of this folder show, as a JSON summary for the program's state dump: the tower buy
// popup's cards, the flying currency and gain counters, the pages asked to open, the publisher's
// floating-ad blockers.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

nlohmann::json DescribePopups(engine::Engine& engine);
