/*
 * Runs the view's own hook before the context registers or removes it.
 */
#include "di/View.h"

#include "di/Context.h"

namespace di {

void View::Awake() {
    OnAwake();
    Context::RegisterView(*this);
}

void View::OnDestroy() {
    OnViewDestroy();
    Context::RemoveView(*this);
}

} // namespace di
