// Links every weapon of the player options to its balance record: the remote list's record of its id,
// else the built-in record of that id. A weapon with neither is logged and left out of the list, so
// nothing equips or prices a weapon without stats.
#pragma once

class PlayerOptions;
class RemoteConfigOptions;

void LinkWeaponsToBalance(PlayerOptions& playerOptions, RemoteConfigOptions& remoteConfig);
