#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace throng {

// Memory for the engine's many small pieces that come and go with the figures: scene
// objects, components and their life tokens. A full arena holds tens of thousands of them,
// and the general heap, fragmented by their comings and goings, spent most of a figure's
// turnover merging and splitting its free chunks, each visit a trip to memory long left.
// Here a freed block waits on the free list of its size and the next piece of that size takes
// it, so a figure made takes the memory a lost one just left, still in the cache. Blocks are
// cut in order from large runs, so a figure's object, components and tokens, made together,
// lie together.
//
// Under AddressSanitizer every block comes from the heap and goes back to it, so that a read
// through a handle or pointer to a destroyed object is still reported.
class BlockPool {
  public:
    // Whether freed blocks are kept for the next piece of their size (the default unless
    // AddressSanitizer watches the heap).
    enum class Mode { kRecycle, kHeap, kDefault };
    explicit BlockPool(Mode mode = Mode::kDefault);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes aligned to `align` (a power of two).
    [[nodiscard]] void* allocate(std::size_t size, std::size_t align);
    // Gives back a block from allocate() with the same size and alignment.
    void release(void* block, std::size_t size, std::size_t align) noexcept;

    bool recycles() const { return recycle_; }
    // Blocks handed out and not yet given back.
    std::size_t outstanding() const { return outstanding_; }

    // The owner is done with the pool: it goes now, or when the last block still out comes
    // back (a handle's life token may outlive the engine that made it).
    static void abandon(BlockPool* pool) noexcept;

  private:
    // Sizes are rounded up to 16 bytes; larger pieces than this go to the heap.
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kClasses = kLargest / kGrain;
    struct FreeBlock {
        FreeBlock* next;
    };
    // The class a request falls in, or kClasses when the heap serves it.
    static std::size_t classOf(std::size_t size, std::size_t align);
    void* cut(std::size_t bytes);

    bool recycle_;
    bool abandoned_ = false;
    std::size_t outstanding_ = 0;
    FreeBlock* free_[kClasses] = {};
    // The run blocks are cut from, and every run, freed with the pool.
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t nextRun_;
    std::vector<std::pair<std::byte*, std::size_t>> runs_;
};

// An allocator over a pool, for the life tokens' shared blocks.
template <class T> struct PoolAllocator {
    using value_type = T;
    BlockPool* pool;
    explicit PoolAllocator(BlockPool* p) : pool(p) {}
    template <class U> PoolAllocator(const PoolAllocator<U>& other) : pool(other.pool) {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(pool->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pool->release(p, n * sizeof(T), alignof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>& other) const {
        return pool == other.pool;
    }
};

} // namespace throng
