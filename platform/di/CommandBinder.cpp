#include "di/CommandBinder.h"

#include <algorithm>

namespace di {

void CommandBase::Release() {
    retained = false;
    if (binder && !released) binder->OnReleased(this);
}

CommandBinder::~CommandBinder() { Teardown(); }

const std::vector<CommandBindingInfo> CommandBinder::Bindings() const {
    std::vector<CommandBindingInfo> out;
    for (auto& e : entries) out.push_back(e->info);
    return out;
}

void CommandBinder::OnReleased(CommandBase* command) {
    if (command->released) return;
    auto it = std::find_if(retained.begin(), retained.end(),
                           [&](const std::unique_ptr<CommandBase>& p) { return p.get() == command; });
    if (it == retained.end()) return;
    command->released = true;
    // Not freed here: the command may still be on the stack (it released itself).
    released.push_back(std::move(*it));
    retained.erase(it);
}

void CommandBinder::FlushReleased() {
    // Freed from a second list, as a command's destructor may release another one meanwhile; both lists
    // keep their room, so a steady battle's commands allocate no list.
    if (flushing) return; // called again from a destructor: what it released waits for the next flush
    flushing = true;
    freeing.swap(released);
    freeing.clear();
    flushing = false;
}

void CommandBinder::Teardown() {
    if (tornDown) return;
    tornDown = true;
    for (auto& e : entries) e->connection.Disconnect();
    for (auto& c : retained) c->binder = nullptr;
    auto keep = std::move(retained);
    retained.clear();
    keep.clear();
    FlushReleased();
}

} // namespace di
