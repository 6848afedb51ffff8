// Object templates of the hero's weapons: one per weapon kind, under the kind's resource path, each with
// the weapon class of its kind, a fire point and, for the many-barrelled kinds, their barrels.
#pragma once

void RegisterWeaponTemplates();
