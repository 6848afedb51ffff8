// The object templates of the towers: one under each tower kind's resource path of stage mode and one
// under each tower-info path ("Prefabs/Towers/<prefabPath>").
#pragma once

void RegisterTowerTemplates();
