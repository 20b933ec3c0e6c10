#include "engine/core/BlockPool.hpp"

#include "EngineFixture.hpp"
#include "engine/core/AddressSanitizer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace throng {
namespace {

using testing::kFrame;

struct Request {
    std::size_t size;
    std::size_t align;
};

// Sizes the engine asks for (tokens, components, objects), a piece too large to keep and an
// over-aligned one.
constexpr Request kRequests[] = {{1, 1},    {24, 8},   {32, 8},   {88, 8},    {96, 16},
                                 {100, 4},  {512, 64}, {520, 64}, {1024, 16}, {1025, 8},
                                 {4096, 8}, {64, 128}, {17, 16}};

bool aligned(const void* p, std::size_t align) {
    return reinterpret_cast<std::uintptr_t>(p) % align == 0;
}

using Held = std::vector<std::pair<std::byte*, Request>>;

// Gives back the first, third, fifth... of the blocks held and keeps the others.
void releaseEveryOther(BlockPool& pool, Held& held) {
    Held kept;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (i % 2 == 0) {
            pool.release(held[i].first, held[i].second.size, held[i].second.align);
        } else {
            kept.push_back(held[i]);
        }
    }
    held = std::move(kept);
}

TEST(BlockPoolTest, BlocksAreAlignedAndNeverOverlapWhileHeld) {
    for (const BlockPool::Mode mode : {BlockPool::Mode::kRecycle, BlockPool::Mode::kHeap}) {
        BlockPool pool(mode);
        Held held;
        // Enough rounds to need more than one run, with blocks given back between them.
        for (int round = 0; round < 200; ++round) {
            for (const Request& r : kRequests) {
                auto* block = static_cast<std::byte*>(pool.allocate(r.size, r.align));
                ASSERT_TRUE(aligned(block, r.align)) << r.size << "/" << r.align;
                std::memset(block, round & 0xff, r.size);
                held.emplace_back(block, r);
            }
            if (round % 3 == 2) {
                releaseEveryOther(pool, held);
            }
        }
        EXPECT_EQ(pool.outstanding(), held.size());
        std::sort(held.begin(), held.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < held.size(); ++i) {
            ASSERT_LE(held[i - 1].first + held[i - 1].second.size, held[i].first)
                << "two blocks held at once share memory";
        }
        for (const auto& [block, r] : held) {
            pool.release(block, r.size, r.align);
        }
        EXPECT_EQ(pool.outstanding(), 0u);
    }
}

TEST(BlockPoolTest, AReleasedBlockIsTheNextOfItsSizeHandedOut) {
    BlockPool pool(BlockPool::Mode::kRecycle);
    void* object = pool.allocate(512, 64);
    void* token = pool.allocate(32, 8);
    pool.release(object, 512, 64);
    pool.release(token, 32, 8);
    // Another size in between takes fresh memory, not the freed blocks.
    void* other = pool.allocate(96, 16);
    EXPECT_NE(other, object);
    EXPECT_NE(other, token);
    // Sizes that round to the same block share it.
    EXPECT_EQ(pool.allocate(500, 16), object);
    EXPECT_EQ(pool.allocate(25, 1), token);
}

// A handle may outlive the engine that made its target: the token's memory stays until the
// handle goes, and the handle reads as none. (AddressSanitizer fails this test if the pool
// went with the engine, and its leak check if it never went.)
TEST(BlockPoolTest, AHandleOutlivesItsEngine) {
    Ref<SceneObject> object;
    Ref<Component> part;
    {
        Engine engine;
        SceneObject& o = engine.createObject("Figure");
        object = o.ref();
        part = refTo<Component>(&o.add<Component>());
        engine.frame(kFrame);
        EXPECT_TRUE(object);
        EXPECT_TRUE(part);
    }
    EXPECT_FALSE(object);
    EXPECT_FALSE(part);
    Ref<SceneObject> copy = object;
    object.reset();
    EXPECT_FALSE(copy);
}

// Handles made while a figure goes read as none once it went, including those first asked for
// in its own destruction hooks (the token is made on demand).
class RefersToItself : public Component {
  public:
    explicit RefersToItself(std::vector<Ref<Component>>& seen) : seen_(seen) {}
    void onDestroy() override {
        seen_.push_back(refTo<Component>(this));
        seen_.push_back(Ref<Component>(object().get<Component>()));
    }

  private:
    std::vector<Ref<Component>>& seen_;
};

TEST(BlockPoolTest, HandlesMadeDuringDestructionReadAsNoneAfterIt) {
    std::vector<Ref<Component>> seen;
    Engine engine;
    SceneObject& o = engine.createObject("Figure");
    o.add<RefersToItself>(seen);
    engine.frame(kFrame);
    engine.destroy(o);
    engine.frame(kFrame);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0]);
    EXPECT_FALSE(seen[1]);
    // The engine's memory is reused: a new figure must not bring old handles back.
    SceneObject& next = engine.createObject("Figure");
    next.add<RefersToItself>(seen);
    EXPECT_FALSE(seen[0]);
    EXPECT_FALSE(seen[1]);
}

#ifdef THRONG_ASAN
// Objects and components come from the heap under AddressSanitizer, so a pointer kept past
// a figure's end is still caught.
TEST(BlockPoolDeathTest, AddressSanitizerSeesAReadOfADestroyedObject) {
    EXPECT_DEATH(
        {
            Engine engine;
            SceneObject* kept = &engine.createObject("Figure");
            engine.destroy(*kept);
            engine.frame(kFrame);
            volatile bool active = kept->activeSelf();
            (void)active;
        },
        "use-after-free");
}

TEST(BlockPoolDeathTest, AddressSanitizerSeesAReadOfARecycledPoolsFreeBlock) {
    EXPECT_DEATH(
        {
            BlockPool pool(BlockPool::Mode::kRecycle);
            auto* block = static_cast<volatile char*>(pool.allocate(96, 16));
            pool.release(const_cast<char*>(block), 96, 16);
            (void)block[40];
        },
        "use-after-poison");
}
#endif

} // namespace
} // namespace throng
