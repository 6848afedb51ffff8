#include "core/options/CommonOptions.h"

#include "di/Injector.h"

void CommonOptions::OnBinding(di::Injector& binder) {
    if (FindMainCamera) MainCamera = FindMainCamera();
    binder.BindValue<CommonOptions>(*this);
}
