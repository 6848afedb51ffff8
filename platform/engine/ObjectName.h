// An object's name, kept once in a table shared by every object of that name: naming an object looks
// the text up instead of copying it, so objects made and dropped in battle (coin piles, effects) are
// named without allocating, however long their names are. Used on the main thread only.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class ObjectName {
public:
    explicit ObjectName(std::string_view text);
    ObjectName(const ObjectName& other) noexcept : entry(other.entry) { ++entry->users; }
    ObjectName& operator=(const ObjectName& other) noexcept;
    ~ObjectName() { --entry->users; }

    const std::string& str() const { return entry->text; }

    struct Entry {
        std::string text;
        std::size_t users = 0;
    };

private:
    Entry* entry;
};

} // namespace engine
