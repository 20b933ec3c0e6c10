#pragma once
// A short list of slots that keeps its first few in place. Nearly every body carries one or two
// fixtures, and the list is walked for every body on every tick: held inside the body's record,
// the walk costs no trip to a block of its own somewhere on the heap.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace throng {

class SlotList {
  public:
    static constexpr std::size_t kInPlace = 2;

    const std::uint32_t* begin() const { return size_ <= kInPlace ? inPlace_ : spill_.data(); }
    const std::uint32_t* end() const { return begin() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t front() const { return *begin(); }

    void push_back(std::uint32_t slot) {
        if (size_ < kInPlace) {
            inPlace_[size_++] = slot;
            return;
        }
        if (size_ == kInPlace) {
            spill_.assign(inPlace_, inPlace_ + kInPlace);
        }
        spill_.push_back(slot);
        ++size_;
    }

    // The last slot takes the place of the one that goes, as in a vector the order of the others
    // would change the same way.
    void erase(std::uint32_t slot) {
        std::uint32_t* first = size_ <= kInPlace ? inPlace_ : spill_.data();
        std::uint32_t* last = first + size_;
        std::uint32_t* it = std::find(first, last, slot);
        if (it == last) {
            return;
        }
        *it = *(last - 1);
        --size_;
        if (size_ < kInPlace) {
            return;
        }
        spill_.pop_back();
        if (size_ == kInPlace) {
            std::copy(spill_.begin(), spill_.end(), inPlace_);
            spill_.clear();
        }
    }

  private:
    std::uint32_t inPlace_[kInPlace] = {0, 0};
    std::uint32_t size_ = 0;
    // Every slot, once there are more than fit in place.
    std::vector<std::uint32_t> spill_;
};

} // namespace throng
