/*
 * Fetches the save manager for the avoid-collision tip, and records the tip only when save info
 * exists.
 */
#include "interface/popups/SmallPopupMediators.h"

#include "core/save/DataManager.h"
#include "di/Injector.h"

void AvoidCollisionMediator::Inject(di::Injector& in) {
    SimplePopupMediator::Inject(in);
    data = &in.Get<DataManager>();
}

void AvoidCollisionMediator::BeforeShow() {
    if (data->HasSaveInfo()) data->SaveAvoidCollisionPopupShown();
}
