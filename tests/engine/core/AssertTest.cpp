/*
 * Breaks core contracts on purpose and checks that the process dies with the matching message. A
 * table pairs each breach with the text expected from it, and one loop runs them all. The test
 * exists only when THRONG_ASSERTS is defined.
 */
#include "engine/core/Assert.hpp"

#include "engine/core/BlockPool.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/HoledList.hpp"
#include "engine/core/Ref.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace throng {
namespace {

#ifdef THRONG_ASSERTS

struct NoSlot {
    // Every element on a thread shares one throwaway number, so no position is kept in the
    // element.
    std::uint32_t& operator()(std::unique_ptr<int>&) const {
        static thread_local std::uint32_t ignored = 0;
        return ignored;
    }
};

struct BrokenContract {
    const char* name;
    std::function<void()> breach;
    const char* says;
};

// Each contract the engine's core states, broken on purpose: the checked build stops there
// and says which, instead of counting a second hole or reading through nothing.
TEST(AssertDeathTest, ABrokenContractStopsWithItsReason) {
    const BrokenContract contracts[] = {
        {"HoledListRemovesAPlaceTwice",
         [] {
             HoledList<std::unique_ptr<int>, NoSlot> list;
             list.push(std::make_unique<int>(1));
             list.remove(0);
             list.remove(0);
         },
         "second hole"},
        {"RefReadThroughNone",
         [] {
             Ref<SceneObject> none;
             // Volatile keeps the otherwise unused read from being optimised away.
             volatile bool active = (*none).activeSelf();
             (void)active;
         },
         "reads as none"},
        {"BlockPoolAlignmentNotAPowerOfTwo",
         [] {
             // 24 is 16 + 8, so it has two bits set.
             BlockPool pool(BlockPool::Mode::kRecycle);
             (void)pool.allocate(32, 24);
         },
         "power of two"},
        {"BlockPoolGivenBackMoreThanItLent",
         [] {
             BlockPool pool(BlockPool::Mode::kRecycle);
             // Aligned to the 16 that release is told, leaving the count as the broken rule: this
             // pool lent nothing.
             alignas(16) static char stray[32];
             pool.release(stray, 32, 16);
         },
         "more blocks given back"},
    };
    for (const BrokenContract& contract : contracts) {
        // The breach runs in a child process, so the loop survives to try the next.
        EXPECT_DEATH(contract.breach(), contract.says) << contract.name;
    }
}

#endif

} // namespace
} // namespace throng
