#pragma once
// Tables keyed by a pair of collider names: which pairs ignore each other (looked up for every
// pair the broad phase finds again between two colliders that ignore something), and where
// each touching pair stands in the list of contacts (looked up whenever Box2D reports that
// two fixtures begin or end touching). Flat tables: one probe and no node to chase in the
// common case.

#include "engine/core/Assert.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace throng {

// Keys are never 0 (that marks a free place). Open addressing, probing the next places in
// turn; an erase moves later entries of the same run back, so no place is ever marked as gone
// and a look-up stops at the first free place.
template <class Value> class PairTable {
  public:
    bool contains(std::uint64_t key) const { return find(key) != nullptr; }

    // The key's value, or none; good until the next insert or erase.
    Value* find(std::uint64_t key) {
        return const_cast<Value*>(static_cast<const PairTable&>(*this).find(key));
    }
    const Value* find(std::uint64_t key) const {
        if (count_ == 0) {
            return nullptr;
        }
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            if (entries_[i].key == key) {
                return &entries_[i].value;
            }
            if (entries_[i].key == 0) {
                return nullptr;
            }
        }
    }

    // False, and the value there left as it is, when the key was there already.
    bool insert(std::uint64_t key, Value value = {}) {
        THRONG_ASSERT(key != 0, "the key 0 marks a free place");
        if ((count_ + 1) * 2 > entries_.size()) {
            grow();
        }
        std::size_t i = home(key);
        for (; entries_[i].key != 0; i = (i + 1) & mask_) {
            if (entries_[i].key == key) {
                return false;
            }
        }
        entries_[i] = Entry{key, value};
        ++count_;
        return true;
    }

    void erase(std::uint64_t key) {
        if (count_ == 0) {
            return;
        }
        std::size_t i = home(key);
        for (; entries_[i].key != key; i = (i + 1) & mask_) {
            if (entries_[i].key == 0) {
                return;
            }
        }
        // Close the gap: a later entry of the run moves into it unless its own home lies
        // between the gap and it (then it is found before reaching the gap anyway).
        for (std::size_t j = (i + 1) & mask_; entries_[j].key != 0; j = (j + 1) & mask_) {
            const std::size_t h = home(entries_[j].key);
            const bool homeInGapToJ = ((j - h) & mask_) < ((j - i) & mask_);
            if (!homeInGapToJ) {
                entries_[i] = entries_[j];
                i = j;
            }
        }
        entries_[i] = Entry{};
        --count_;
    }

    std::size_t size() const { return count_; }

  private:
    struct Entry {
        std::uint64_t key = 0;
        [[no_unique_address]] Value value{};
    };

    std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void grow() {
        std::vector<Entry> old;
        old.swap(entries_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        entries_.assign(capacity, Entry{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) {
            --shift_;
        }
        count_ = 0;
        for (const Entry& entry : old) {
            if (entry.key != 0) {
                insert(entry.key, entry.value);
            }
        }
    }

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

struct NoValue {};
using PairSet = PairTable<NoValue>;
// Where a pair stands in a list.
using PairIndex = PairTable<std::uint32_t>;

} // namespace throng
