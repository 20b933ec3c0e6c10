#include "engine/physics/detail/PairSet.hpp"

#include <gtest/gtest.h>
#include <random>
#include <unordered_map>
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

// The contacts' index keeps a value beside each key: moving entries back after an erase must
// carry the values along, and an insert of a key already there must leave its value alone.
TEST(PairSetTest, IndexAgreesWithAStandardMapThroughInsertsErasesAndUpdates) {
    for (const std::uint64_t range : {8ull, 64ull, 4096ull}) {
        PairIndex index;
        std::unordered_map<std::uint64_t, std::uint32_t> expected;
        std::mt19937_64 random(range + 1);
        for (std::uint32_t step = 0; step < 20000; ++step) {
            const std::uint64_t key = ((random() % range + 1) << 32) | (random() % 3 + 1);
            switch (random() % 4) {
            case 0:
                index.erase(key);
                expected.erase(key);
                break;
            case 1:
                if (std::uint32_t* value = index.find(key)) {
                    *value = step;
                    expected.at(key) = step;
                } else {
                    ASSERT_EQ(expected.count(key), 0u) << "range " << range;
                }
                break;
            default:
                ASSERT_EQ(index.insert(key, step), expected.try_emplace(key, step).second)
                    << "range " << range;
            }
            ASSERT_EQ(index.size(), expected.size());
        }
        for (const auto& [key, value] : expected) {
            const std::uint32_t* found = index.find(key);
            ASSERT_NE(found, nullptr) << "range " << range;
            EXPECT_EQ(*found, value) << "range " << range;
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
