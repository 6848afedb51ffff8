// Binds signals to commands: on every dispatch, or on the first only (the binding is then dropped while
// the signal's other listeners go on). A new command object is made, injected and run for each dispatch.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "di/Command.h"
#include "di/Injector.h"
#include "di/TypeName.h"
#include "engine/Event.h"
#include "engine/SmallBlocks.h"

namespace di {

enum class Once { No, Yes };

struct CommandBindingInfo {
    std::string signal;
    std::string command;
    bool once;
};

class CommandBinder {
public:
    explicit CommandBinder(Injector& injector) : injector(injector) {}
    ~CommandBinder();
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;

    template <class SignalT, class CommandT>
    void Bind(Once once = Once::No) {
        if (!injector.HasBinding<SignalT>()) injector.BindSignal<SignalT>();
        auto entry = std::make_unique<Entry>();
        entry->info = {TypeName<SignalT>(), TypeName<CommandT>(), once == Once::Yes};
        Entry* e = entry.get();
        entries.push_back(std::move(entry));
        Attach<CommandT>(injector.Get<SignalT>(), e);
    }

    const std::vector<CommandBindingInfo> Bindings() const;
    std::size_t RetainedCount() const { return retained.size(); }
    // Frees released commands (at the end of each frame) and, at teardown, every retained one.
    void FlushReleased();
    void Teardown();

private:
    friend class CommandBase;
    struct Entry {
        CommandBindingInfo info;
        engine::Connection connection;
        bool fired = false;
    };

    template <class CommandT, class... A>
    void Attach(Signal<A...>& signal, Entry* e) {
        e->connection = signal.AddListener([this, e](A... args) {
            if (e->info.once) {
                if (e->fired) return;
                e->fired = true;
                e->connection.Disconnect();
            }
            auto command = std::make_unique<CommandT>();
            command->binder = this;
            injector.InjectInto(*command);
            CommandT* raw = command.get();
            retained.push_back(std::move(command));
            raw->Execute(args...);
            if (!raw->IsRetained()) OnReleased(raw);
        });
    }

    void OnReleased(CommandBase* command);

    Injector& injector;
    std::vector<std::unique_ptr<Entry>> entries;
    // The commands' lists follow the most commands a frame runs: they grow from the small blocks' room.
    using CommandList = engine::small_blocks::Vector<std::unique_ptr<CommandBase>>;
    CommandList retained; // running or waiting commands
    CommandList released; // freed at the next flush
    CommandList freeing;  // being freed (kept for its capacity)
    bool tornDown = false;
    bool flushing = false; // a flush is at work (a destructor may call it again)
};

} // namespace di
