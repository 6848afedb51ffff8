/*
 * Keeps one lazily loaded configuration in a function-local optional that Get, Reset and Set
 * share. Get fills it when it is empty, and Reset empties it, so a reference taken from Get must
 * not be used after a Reset.
 */
#include "publisher/sdk/PublisherConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Qv {

namespace {
constexpr const char* kPath = "Data/PublisherConfig";

std::optional<PublisherConfig>& Cached() {
    static std::optional<PublisherConfig> config;
    return config;
}

std::string TextField(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_string()) {
        engine::Log::Error(std::string("PublisherConfig -> ") + kPath + ": \"" + key + "\" is not a text");
        return {};
    }
    return it->get<std::string>();
}

PublisherConfig Load() {
    PublisherConfig config;
    const auto text = engine::Resources::LoadText(kPath);
    if (!text) return config;
    // With exceptions turned off, malformed text gives a discarded value. The check below then
    // covers both bad syntax and a valid root of another kind, such as [1].
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error(std::string("PublisherConfig -> ") + kPath + " is not a JSON object; no links");
        return config;
    }
    config.PrivacyPolicyUrl = TextField(j, "PrivacyPolicyUrl");
    config.UserAgreementUrl = TextField(j, "UserAgreementUrl");
    config.MoreGamesUrl = TextField(j, "MoreGamesUrl");
    config.Email = TextField(j, "Email");
    config.IM = TextField(j, "IM");
    // A missing key must keep the label's default; TextField alone would return empty text and
    // erase it.
    if (j.contains("EmailLabel")) config.EmailLabel = TextField(j, "EmailLabel");
    if (j.contains("IMLabel")) config.IMLabel = TextField(j, "IMLabel");
    return config;
}
} // namespace

const PublisherConfig& PublisherConfig::Get() {
    if (!Cached()) Cached() = Load();
    return *Cached();
}

void PublisherConfig::Reset() {
    Cached().reset();
}
void PublisherConfig::Set(PublisherConfig config) {
    Cached() = std::move(config);
}

} // namespace Qv
