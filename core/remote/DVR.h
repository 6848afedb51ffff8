// The remote variables: one read per variable, by its name on the remote-configuration service, with the
// built-in default the service's client returns when it has no value. The name's prefix is its type:
// B_ flag, I_ integer, F_ number, S_ text (JSON or unset).
#pragma once
#include <string>
#include <string_view>

class DVR {
public:
    // The default of every text variable: two double-quote characters, meaning "unset".
    static constexpr std::string_view UnsetText = "\"\"";
    static bool IsUnset(std::string_view text) { return text == UnsetText; }

    static bool INTERSTITIAL_BETWEEN_WAVES();
    static bool INTERSTITIAL_COMPLETE();
    static bool INTERSTITIAL_BASE_DEATH();
    static bool INTERSTITIAL_HERO_DEATH();
    static int INTERSTITIAL_STATE_START();
    static int INTERSTITIAL_AFTER_RV();
    static int INTERSTITIAL_TIMER();
    static int STARTERPACK_SHOWING_STATE();
    static double COINS_BUTTON_SHOWING_DELAY();
    static double COINS_BUTTON_SHOWING_TIME();
    static bool ENABLE_BANNER();
    static bool COINS_RV_INFLATION();
    static int COMPLETE_INTERSTITIAL_STATE_START();
    static bool INTERSTITIAL_BATTLE_START();
    static std::string STORE_OFFERS();
    static std::string INNER_OFFERS();
    static std::string COINS_BUTTON_STATE_INFOS();
    static bool ENABLE_SHOP();
    static int PLAYER_SPEED_MULTIPLIER();
    static std::string LEVELS_CONFIG_NEW();
    static int SHOP_SHOWING_STATE();
    static int SHOW_RATEUS_STATE();
    static std::string CAMP_TOWER_INFOS();
    static std::string CAMP_LEVEL_INFOS();
    static std::string PLAYER_LEVEL_INFOS();
    static std::string WEAPON_INFOS();
    static bool ENABLE_TOKENS();
    static bool ENABLE_SUPPORTDESK();
};
