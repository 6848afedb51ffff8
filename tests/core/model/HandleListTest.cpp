#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/model/HandleList.h"

namespace {

struct Item : engine::Trackable {};

std::vector<const Item*> Read(const HandleList<Item>& list) {
    std::vector<const Item*> out;
    for (const auto& h : list)
        out.push_back(h.Get());
    return out;
}

// Against a plain vector taken from by erase_if: the same entries in the same order after every add
// and removal (front, middle, back, absent, down to empty), and the storage never grows while the
// list is no longer than the most it held (the front room is given back before it would).
TEST(HandleList, KeepsTheOrderOfAVectorTakenFromAnywhereWithoutGrowing) {
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(std::make_unique<Item>());
    std::mt19937 dice(7);
    for (const std::size_t most : {1u, 2u, 5u, 40u}) {
        SCOPED_TRACE(most);
        HandleList<Item> list;
        std::vector<engine::Handle<Item>> reference;
        for (std::size_t i = 0; i < most; ++i) {
            ASSERT_TRUE(list.AddOnce(items[i].get()));
            reference.emplace_back(items[i].get());
        }
        ASSERT_FALSE(list.AddOnce(items[0].get())) << "listed once";
        const std::size_t capacity = list.capacity();
        for (int step = 0; step < 3000; ++step) {
            Item* item = items[dice() % most].get();
            const bool listed =
                std::any_of(reference.begin(), reference.end(), [&](const auto& h) { return h.Is(item); });
            if (listed) {
                list.Remove(item);
                std::erase_if(reference, [&](const auto& h) { return h.Is(item); });
            } else if (dice() % 8 == 0) {
                list.Remove(item); // not listed: nothing changes
            } else {
                EXPECT_TRUE(list.AddOnce(item));
                reference.emplace_back(item);
            }
            std::vector<const Item*> expected;
            for (const auto& h : reference)
                expected.push_back(h.Get());
            ASSERT_EQ(Read(list), expected) << "step " << step;
            ASSERT_EQ(list.size(), reference.size());
            ASSERT_EQ(list.empty(), reference.empty());
            if (!list.empty()) {
                EXPECT_EQ(list[0].Get(), expected.front());
            }
            ASSERT_EQ(list.capacity(), capacity) << "the storage grew";
        }
    }
}

} // namespace
