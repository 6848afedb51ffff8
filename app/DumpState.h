// The summary written by --dump-state at the end of a run: wallet, regions won, the current region, the
// hero and camp, the enemies alive and the open popups, as JSON.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace ironcamp {

nlohmann::json CollectState();
bool WriteState(const std::string& path);

} // namespace ironcamp
