#include "engine/physics/detail/SlotList.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace throng::testing {
namespace {

// The list must keep the very order a vector erased by swapping in the last would: the
// physics walks a body's fixtures in it. Lists that grow past what is kept in place and
// shrink back again are where the two can part.
TEST(SlotListTest, KeepsTheOrderOfAVectorErasedBySwappingInTheLast) {
    for (const std::uint32_t range : {2u, 4u, 16u}) {
        SlotList list;
        std::vector<std::uint32_t> expected;
        std::mt19937 random(range);
        for (int step = 0; step < 20000; ++step) {
            const std::uint32_t slot = random() % range;
            if (random() % 2 == 0 && expected.size() < 8) {
                list.push_back(slot);
                expected.push_back(slot);
            } else {
                list.erase(slot);
                if (auto it = std::find(expected.begin(), expected.end(), slot);
                    it != expected.end()) {
                    *it = expected.back();
                    expected.pop_back();
                }
            }
            ASSERT_EQ(std::vector<std::uint32_t>(list.begin(), list.end()), expected)
                << "range " << range << ", step " << step;
            ASSERT_EQ(list.size(), expected.size());
        }
    }
}

} // namespace
} // namespace throng::testing
