#include "engine/core/BlockPool.hpp"

#include "engine/core/AddressSanitizer.hpp"
#include "engine/core/Assert.hpp"

#include <algorithm>
#include <memory>
#include <new>

#ifdef THRONG_ASAN
#include <sanitizer/asan_interface.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace throng {

namespace {

#ifdef THRONG_ASAN
constexpr bool kHeapWatched = true;
// A recycling pool's free blocks are poisoned, so a read of one is still reported.
void poison(void* block, std::size_t bytes) {
    ASAN_POISON_MEMORY_REGION(block, bytes);
}
void unpoison(void* block, std::size_t bytes) {
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
}
#else
constexpr bool kHeapWatched = false;
void poison(void*, std::size_t) {}
void unpoison(void*, std::size_t) {}
#endif

// The first run is small (a test's engine holds a handful of objects); each next one is twice
// the last, up to the size of a large memory page, so a full arena's figures sit in few pages
// and the address cache covers them.
constexpr std::size_t kFirstRun = std::size_t{64} << 10;
constexpr std::size_t kLargestRun = std::size_t{2} << 20;
constexpr std::size_t kLargestAlign = 64;

std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// The alignment every block of `bytes` is cut to: enough for any request that rounds to it.
std::size_t cutAlign(std::size_t bytes) {
    return std::min(kLargestAlign, bytes & (~bytes + 1));
}

[[maybe_unused]] bool isPowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

BlockPool::BlockPool(Mode mode)
    : recycle_(mode == Mode::kRecycle || (mode == Mode::kDefault && !kHeapWatched)),
      nextRun_(kFirstRun) {}

BlockPool::~BlockPool() {
    for (const auto& [run, bytes] : runs_) {
        unpoison(run, bytes);
        ::operator delete (run, std::align_val_t{kLargestAlign});
    }
}

std::size_t BlockPool::classOf(std::size_t size, std::size_t align) {
    if (align > kLargestAlign) {
        return kClasses;
    }
    const std::size_t bytes = roundUp(std::max(size, std::size_t{1}), std::max(align, kGrain));
    return bytes > kLargest ? kClasses : bytes / kGrain - 1;
}

void* BlockPool::allocate(std::size_t size, std::size_t align) {
    THRONG_ASSERT(isPowerOfTwo(align), "an alignment is a power of two");
    THRONG_ASSERT(!abandoned_, "an abandoned pool only takes blocks back");
    const std::size_t c = classOf(size, align);
    if (!recycle_ || c == kClasses) {
        void* block = ::operator new (size, std::align_val_t{align});
        ++outstanding_;
        return block;
    }
    const std::size_t bytes = (c + 1) * kGrain;
    void* block;
    if (FreeBlock* head = free_[c]) {
        unpoison(head, bytes);
        free_[c] = head->next;
        block = head;
    } else {
        block = cut(bytes);
    }
    ++outstanding_;
    return block;
}

void* BlockPool::cut(std::size_t bytes) {
    const std::size_t align = cutAlign(bytes);
    // The run's next free byte rounded up to `align`, kept a pointer throughout (never an
    // integer), so the compiler still knows what it points into.
    void* at = next_;
    std::size_t space = next_ ? static_cast<std::size_t>(end_ - next_) : 0;
    if (!next_ || !std::align(align, bytes, at, space)) {
        const std::size_t runBytes = nextRun_;
        nextRun_ = std::min(nextRun_ * 2, kLargestRun);
        const std::size_t runAlign = runBytes == kLargestRun ? kLargestRun : kLargestAlign;
        auto* run = static_cast<std::byte*>(::operator new (runBytes, std::align_val_t{runAlign}));
#ifdef MADV_HUGEPAGE
        // Only a run that is full is offered to the kernel as one large page: the run being
        // cut from would be backed whole at its first touch, most of it unused.
        if (!runs_.empty() && runs_.back().second == kLargestRun) {
            madvise(runs_.back().first, kLargestRun, MADV_HUGEPAGE);
        }
#endif
        runs_.emplace_back(run, runBytes);
        next_ = run;
        end_ = run + runBytes;
        poison(run, runBytes);
        at = run;
    }
    auto* block = static_cast<std::byte*>(at);
    next_ = block + bytes;
    unpoison(block, bytes);
    return block;
}

void BlockPool::release(void* block, std::size_t size, std::size_t align) noexcept {
    if (!block) {
        return;
    }
    THRONG_ASSERT(isPowerOfTwo(align), "an alignment is a power of two");
    THRONG_ASSERT(reinterpret_cast<std::uintptr_t>(block) % align == 0,
                  "a block comes back with the alignment it was asked with");
    THRONG_ASSERT(outstanding_ > 0, "more blocks given back than were handed out");
    const std::size_t c = classOf(size, align);
    if (!recycle_ || c == kClasses) {
        ::operator delete (block, std::align_val_t{align});
    } else {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_[c];
        free_[c] = freed;
        poison(block, (c + 1) * kGrain);
    }
    if (--outstanding_ == 0 && abandoned_) {
        delete this;
    }
}

void BlockPool::abandon(BlockPool* pool) noexcept {
    if (!pool) {
        return;
    }
    if (pool->outstanding_ == 0) {
        delete pool;
        return;
    }
    pool->abandoned_ = true;
}

} // namespace throng
