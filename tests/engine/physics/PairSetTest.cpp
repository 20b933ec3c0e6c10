#include "engine/physics/detail/PairSet.hpp"

#include <gtest/gtest.h>
#include <random>
#include <unordered_set>

namespace throng::testing {
namespace {

// Keys drawn from a small range crowd the table into long runs that wrap round its end, which
// is where closing the gap after an erase can lose or strand a key.
TEST(PairSetTest, AgreesWithAStandardSetThroughInsertsAndErases) {
    for (const std::uint64_t range : {8ull, 64ull, 4096ull}) {
        PairSet set;
        std::unordered_set<std::uint64_t> expected;
        std::mt19937_64 random(range);
        for (int step = 0; step < 20000; ++step) {
            // Keys like a pair of collider names: both halves used, never 0.
            const std::uint64_t key = ((random() % range + 1) << 32) | (random() % 3 + 1);
            if (random() % 3 == 0) {
                set.erase(key);
                expected.erase(key);
            } else {
                ASSERT_EQ(set.insert(key), expected.insert(key).second) << "range " << range;
            }
            ASSERT_EQ(set.size(), expected.size());
            const std::uint64_t probe = ((random() % range + 1) << 32) | (random() % 3 + 1);
            ASSERT_EQ(set.contains(probe), expected.count(probe) != 0) << "range " << range;
        }
        for (const std::uint64_t key : expected) {
            EXPECT_TRUE(set.contains(key));
        }
    }
}

TEST(PairSetTest, EmptySetHoldsNothingAndErasingAbsentKeysIsHarmless) {
    PairSet set;
    EXPECT_FALSE(set.contains(42));
    set.erase(42);
    EXPECT_TRUE(set.insert(42));
    set.erase(7);
    EXPECT_TRUE(set.contains(42));
    set.erase(42);
    EXPECT_FALSE(set.contains(42));
    EXPECT_EQ(set.size(), 0u);
}

} // namespace
} // namespace throng::testing
