/*
 * Copies each line into a ring of fixed slots, replacing the oldest line once the ring is full.
 */
#include "engine/TextRing.h"

#include <cstring>

namespace engine {

void TextRing::Push(std::string_view text, std::uint8_t tag) {
    if (capacity == 0) return;
    if (!room) {
        room.reset(new char[capacity * slotBytes]); // left unwritten: its pages are taken as lines come
        slots.reset(new Slot[capacity]);
    }
    std::size_t at;
    if (count < capacity) {
        at = (first + count) % capacity;
        ++count;
    } else {
        // With capacity 3 and `first` 1, the line overwrites slot 1 and `first` becomes 2.
        at = first;
        first = (first + 1) % capacity;
    }
    Slot& slot = slots[at];
    slot.tag = tag;
    // For a spilled line `size` keeps its old value, as Text reads the string.
    slot.spilled = text.size() > slotBytes;
    if (slot.spilled) {
        if (!spill) spill.reset(new std::string[capacity]);
        spill[at].assign(text);
        return;
    }
    slot.size = static_cast<std::uint32_t>(text.size());
    if (!text.empty()) std::memcpy(room.get() + at * slotBytes, text.data(), text.size());
}

} // namespace engine
