// The shop popup's parameter: where its list starts when it opens.
#pragma once

enum class ScrollStartPointType { Default = 0, SoftCurrency = 1, HardCurrency = 2 };

struct ShowShopPopupModel {
    ScrollStartPointType StartPointType = ScrollStartPointType::Default;
};
