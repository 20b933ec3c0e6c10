#pragma once
// A set of collider pairs, looked up for every pair the broad phase finds again between two
// colliders that ignore something: a flat table, one probe and no node to chase in the
// common case.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace throng {

// Keys are never 0 (that marks a free place). Open addressing, probing the next places in
// turn; an erase moves later keys of the same run back, so no place is ever marked as gone
// and a look-up stops at the first free place.
class PairSet {
  public:
    bool contains(std::uint64_t key) const {
        if (count_ == 0) {
            return false;
        }
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key) {
                return true;
            }
            if (keys_[i] == 0) {
                return false;
            }
        }
    }

    // False when the key was there already.
    bool insert(std::uint64_t key) {
        if ((count_ + 1) * 2 > keys_.size()) {
            grow();
        }
        std::size_t i = home(key);
        for (; keys_[i] != 0; i = (i + 1) & mask_) {
            if (keys_[i] == key) {
                return false;
            }
        }
        keys_[i] = key;
        ++count_;
        return true;
    }

    void erase(std::uint64_t key) {
        if (count_ == 0) {
            return;
        }
        std::size_t i = home(key);
        for (; keys_[i] != key; i = (i + 1) & mask_) {
            if (keys_[i] == 0) {
                return;
            }
        }
        // Close the gap: a later key of the run moves into it unless its own home lies
        // between the gap and it (then it is found before reaching the gap anyway).
        for (std::size_t j = (i + 1) & mask_; keys_[j] != 0; j = (j + 1) & mask_) {
            const std::size_t h = home(keys_[j]);
            const bool homeInGapToJ = ((j - h) & mask_) < ((j - i) & mask_);
            if (!homeInGapToJ) {
                keys_[i] = keys_[j];
                i = j;
            }
        }
        keys_[i] = 0;
        --count_;
    }

    std::size_t size() const { return count_; }

  private:
    std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void grow() {
        std::vector<std::uint64_t> old;
        old.swap(keys_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        keys_.assign(capacity, 0);
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) {
            --shift_;
        }
        count_ = 0;
        for (std::uint64_t key : old) {
            if (key != 0) {
                insert(key);
            }
        }
    }

    std::vector<std::uint64_t> keys_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

} // namespace throng
