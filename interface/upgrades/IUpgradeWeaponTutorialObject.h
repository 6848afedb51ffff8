// A component of a popup scene that can point the upgrade tutorial at its weapon upgrade control.
#pragma once

namespace engine::ui {
class RectTransform;
}

class IUpgradeWeaponTutorialObject {
public:
    virtual ~IUpgradeWeaponTutorialObject() = default;
    // The control to uncover, or null when there is none.
    virtual engine::ui::RectTransform* TutorialMaskTarget() const = 0;
};
