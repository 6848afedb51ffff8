#include "engine/ObjectName.h"

#include <memory>
#include <unordered_map>

namespace engine {

namespace {

// Names nobody uses any more stay in the table (a pile's name comes back with the next pile) until the
// table has doubled since it was last swept; then they go, so names made up as the game runs
// ("TowerPoint_3_12") cannot pile up.
struct Table {
    std::unordered_map<std::string_view, std::unique_ptr<ObjectName::Entry>>
        entries; // keys view the entries' text
    std::size_t sweepAt = 1024;

    ObjectName::Entry* Find(std::string_view text) {
        if (auto it = entries.find(text); it != entries.end()) return it->second.get();
        auto entry = std::make_unique<ObjectName::Entry>();
        entry->text = std::string(text); // before the sweep, which may drop what `text` views
        if (entries.size() >= sweepAt) Sweep();
        ObjectName::Entry* raw = entry.get();
        entries.emplace(std::string_view(raw->text), std::move(entry));
        return raw;
    }

    void Sweep() {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second->users == 0 ? entries.erase(it) : std::next(it);
        sweepAt = entries.size() * 2 > 1024 ? entries.size() * 2 : 1024;
    }
};

Table& Names() {
    static Table* table =
        new Table; // never destroyed: objects may be named or dropped during static destruction
    return *table;
}

} // namespace

ObjectName::ObjectName(std::string_view text) : entry(Names().Find(text)) {
    ++entry->users;
}

ObjectName& ObjectName::operator=(const ObjectName& other) noexcept {
    ++other.entry->users;
    --entry->users;
    entry = other.entry;
    return *this;
}

} // namespace engine
