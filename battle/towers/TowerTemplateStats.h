// What a tower point shows of a tower kind before (or without) building it: the values of the kind's
// template and its balance, read without waking the template.
#pragma once
#include <string>

class RemoteConfigOptions;

struct TowerTemplateStats {
    bool found = false; // the template exists and carries a tower
    std::string balanceInfoId;
    std::string typeIcon, typeBackIcon;
    float damage = 0.f;   // the entry's damage, or its bullet's for a bullet tower
    float fireRate = 0.f; // shots a second: 1 / the entry's reload
    float dps = 0.f;      // the template's GetDPS
};

class BaseTowerView;

TowerTemplateStats ReadTowerTemplate(const std::string& path, const RemoteConfigOptions& remote);
// The same values, read from a tower already built from its template.
TowerTemplateStats ReadTowerStats(const BaseTowerView& view, const RemoteConfigOptions& remote);
