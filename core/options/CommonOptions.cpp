/*
 * Fills MainCamera before binding, so the main camera must already exist then.
 */
#include "core/options/CommonOptions.h"

#include "di/Injector.h"
#include "engine/render/Camera.h"

void CommonOptions::OnBinding(di::Injector& binder) {
    MainCamera = engine::Camera::main();
    binder.BindValue<CommonOptions>(*this);
}
