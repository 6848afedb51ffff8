// The newest N lines of text, oldest first, each with a small tag. The room for all N lines is made
// with the first line (N x slot bytes in one block; the system maps its pages as lines reach them), and
// every later line is copied into its slot's room, so a full ring keeps taking lines without the heap.
// A line longer than a slot goes to a string kept for that slot (made when the first long line comes;
// the string keeps its room for the next long line there).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TextRing {
public:
    TextRing(std::size_t lines, std::size_t slotBytes) : capacity(lines), slotBytes(slotBytes) {}

    void Push(std::string_view text, std::uint8_t tag = 0);
    std::size_t size() const { return count; }
    void Clear() {
        first = 0;
        count = 0;
    }
    // fn(std::string_view text, std::uint8_t tag) for every line, oldest first.
    template <class Fn> void ForEach(Fn&& fn) const {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = (first + i) % capacity;
            fn(Text(at), slots[at].tag);
        }
    }

private:
    struct Slot {
        std::uint32_t size = 0;
        std::uint8_t tag = 0;
        bool spilled = false;
    };
    std::string_view Text(std::size_t at) const {
        return slots[at].spilled ? std::string_view(spill[at])
                                 : std::string_view(room.get() + at * slotBytes, slots[at].size);
    }

    std::size_t capacity, slotBytes;
    std::unique_ptr<char[]> room;
    std::unique_ptr<Slot[]> slots;
    std::unique_ptr<std::string[]> spill;
    std::size_t first = 0, count = 0;
};

} // namespace engine
