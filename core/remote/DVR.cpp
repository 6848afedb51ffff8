/*
 * Turns each remote variable into a typed lookup by name. Nothing is stored here: a call goes
 * straight to RemoteConfig with its built-in default, so keeping or checking an answer is left to
 * the caller. RemoteConfigOptions reads these once remote configuration is ready and uses its
 * scene values until then.
 */
#include "core/remote/DVR.h"

#include "sdk/remote/RemoteConfig.h"

using sdk::RemoteConfig;

// The names and defaults are the contract with the remote-configuration service.
bool DVR::INTERSTITIAL_BETWEEN_WAVES() {
    return RemoteConfig::GetBool("B_INTERSTITIAL_BETWEEN_WAVES", true);
}
bool DVR::INTERSTITIAL_COMPLETE() {
    return RemoteConfig::GetBool("B_INTERSTITIAL_COMPLETE", true);
}
bool DVR::INTERSTITIAL_BASE_DEATH() {
    return RemoteConfig::GetBool("B_INTERSTITIAL_BASE_DEATH", true);
}
bool DVR::INTERSTITIAL_HERO_DEATH() {
    return RemoteConfig::GetBool("B_INTERSTITIAL_HERO_DEATH", true);
}
int DVR::INTERSTITIAL_STATE_START() {
    return RemoteConfig::GetInt("I_INTERSTITIAL_STATE_START", 1);
}
int DVR::INTERSTITIAL_AFTER_RV() {
    return RemoteConfig::GetInt("I_INTERSTITIAL_AFTER_RV", 100);
}
int DVR::INTERSTITIAL_TIMER() {
    return RemoteConfig::GetInt("I_INTERSTITIAL_TIMER", 120);
}
int DVR::STARTERPACK_SHOWING_STATE() {
    return RemoteConfig::GetInt("I_STARTERPACK_SHOWING_STATE", 2);
}
double DVR::COINS_BUTTON_SHOWING_DELAY() {
    // The default of 60 lies inside the 1 to 1e6 seconds that RemoteConfigOptions accepts, so an
    // unset variable raises no error there.
    return RemoteConfig::GetDouble("F_COINS_BUTTON_SHOWING_DELAY", 60);
}
double DVR::COINS_BUTTON_SHOWING_TIME() {
    return RemoteConfig::GetDouble("F_COINS_BUTTON_SHOWING_TIME", 60);
}
bool DVR::ENABLE_BANNER() {
    return RemoteConfig::GetBool("B_ENABLE_BANNER", true);
}
bool DVR::COINS_RV_INFLATION() {
    return RemoteConfig::GetBool("B_COINS_RV_INFLATION", true);
}
int DVR::COMPLETE_INTERSTITIAL_STATE_START() {
    return RemoteConfig::GetInt("I_COMPLETE_INTERSTITIAL_STATE_START", 0);
}
bool DVR::INTERSTITIAL_BATTLE_START() {
    return RemoteConfig::GetBool("B_INTERSTITIAL_BATTLE_START", true);
}
std::string DVR::STORE_OFFERS() {
    // UnsetText is itself valid JSON, an empty string rather than an array. Callers therefore test
    // IsUnset before parsing; otherwise an unset variable would be logged and remembered as a
    // failed list.
    return RemoteConfig::GetString("S_STORE_OFFERS", UnsetText);
}
std::string DVR::INNER_OFFERS() {
    return RemoteConfig::GetString("S_INNER_OFFERS", UnsetText);
}
std::string DVR::COINS_BUTTON_STATE_INFOS() {
    return RemoteConfig::GetString("S_COINS_BUTTON_STATE_INFOS", UnsetText);
}
bool DVR::ENABLE_SHOP() {
    return RemoteConfig::GetBool("B_ENABLE_SHOP", true);
}
int DVR::PLAYER_SPEED_MULTIPLIER() {
    // The default 1 is the lowest multiplier PlayerSpeedMultiplier accepts and leaves a multiplied
    // speed unchanged.
    return RemoteConfig::GetInt("I_PLAYER_SPEED_MULTIPLIER", 1);
}
std::string DVR::LEVELS_CONFIG_NEW() {
    return RemoteConfig::GetString("S_LEVELS_CONFIG_NEW", UnsetText);
}
int DVR::SHOP_SHOWING_STATE() {
    return RemoteConfig::GetInt("I_SHOP_SHOWING_STATE", 2);
}
int DVR::SHOW_RATEUS_STATE() {
    return RemoteConfig::GetInt("I_SHOW_RATEUS_STATE", 2);
}
std::string DVR::CAMP_TOWER_INFOS() {
    return RemoteConfig::GetString("S_CAMP_TOWER_INFOS", UnsetText);
}
std::string DVR::CAMP_LEVEL_INFOS() {
    return RemoteConfig::GetString("S_CAMP_LEVEL_INFOS", UnsetText);
}
std::string DVR::PLAYER_LEVEL_INFOS() {
    return RemoteConfig::GetString("S_PLAYER_LEVEL_INFOS", UnsetText);
}
std::string DVR::WEAPON_INFOS() {
    return RemoteConfig::GetString("S_WEAPON_INFOS", UnsetText);
}
bool DVR::ENABLE_TOKENS() {
    // Unlike the other flags, this one and the support desk flag default to false, so both stay
    // off until the service supplies true.
    return RemoteConfig::GetBool("B_ENABLE_TOKENS", false);
}
bool DVR::ENABLE_SUPPORTDESK() {
    return RemoteConfig::GetBool("B_ENABLE_SUPPORTDESK", false);
}
