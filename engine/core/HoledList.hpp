#pragma once
#include "engine/core/Assert.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace throng {

// The engine's lists of objects and components: kept in the order entries joined, and left by
// any entry in constant time. A leaving entry leaves a hole (an empty entry, which readers
// skip); once the holes are as many as the entries that stay, one pass squeezes them out. So
// losing a figure costs the same in a crowded arena as in an empty one, where shifting the
// whole list up behind each batch of the destroyed grew with everything that stayed.
//
// Each entry knows where it stands: `SlotOf` maps an entry to its slot number, which the
// list keeps up to date as it squeezes.
template <class Entry, class SlotOf> class HoledList {
  public:
    explicit HoledList(SlotOf slotOf = {}) : slotOf_(slotOf) {}

    void push(Entry entry) {
        slotOf_(entry) = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(std::move(entry));
    }
    // Puts the entry at `place`, before the one there: every later entry moves one place on,
    // so this costs a pass over them (appending is what stays cheap).
    void insert(std::size_t place, Entry entry) {
        THRONG_ASSERT(place <= entries_.size(), "an insert past the list's end");
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), std::move(entry));
        for (std::size_t i = place; i < entries_.size(); ++i) {
            if (entries_[i]) {
                slotOf_(entries_[i]) = static_cast<std::uint32_t>(i);
            }
        }
    }
    // Empties the entry's place (for an owning entry, what it holds goes now).
    void remove(std::uint32_t slot) {
        THRONG_ASSERT(slot < entries_.size(), "a slot past the list's end");
        THRONG_ASSERT(entries_[slot], "an empty place removed again would count a second hole");
        entries_[slot] = Entry{};
        ++holes_;
    }
    // Squeezes the holes out once they are as many as the entries; between squeezes a slot
    // number stays where it is.
    void squeeze() {
        if (holes_ < kFewHoles || holes_ * 2 < entries_.size()) {
            return;
        }
        squeezeNow();
    }
    // Squeezes every hole out, however few.
    void squeezeNow() {
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i]) {
                continue;
            }
            if (out != i) {
                entries_[out] = std::move(entries_[i]);
                slotOf_(entries_[out]) = static_cast<std::uint32_t>(out);
            }
            ++out;
        }
        THRONG_ASSERT(out + holes_ == entries_.size(), "the hole count lost step with the list");
        entries_.resize(out);
        holes_ = 0;
    }

    // Every place, holes included, in order: readers skip the empty ones.
    std::size_t places() const { return entries_.size(); }
    bool empty() const { return size() == 0; }
    const Entry& operator[](std::size_t place) const {
        THRONG_ASSERT(place < entries_.size(), "a place past the list's end");
        return entries_[place];
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // The entries that are there.
    std::size_t size() const { return entries_.size() - holes_; }
    bool hasHoles() const { return holes_ != 0; }

    // The entries that are there, in order, as a range that steps over the holes.
    class Filled {
      public:
        class iterator {
          public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Entry;
            using difference_type = std::ptrdiff_t;
            using pointer = const Entry*;
            using reference = const Entry&;
            iterator() = default;
            iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { skip(); }
            reference operator*() const { return *at_; }
            pointer operator->() const { return at_; }
            iterator& operator++() {
                ++at_;
                skip();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const iterator& other) const { return at_ == other.at_; }

          private:
            void skip() {
                while (at_ != end_ && !*at_) {
                    ++at_;
                }
            }
            const Entry* at_ = nullptr;
            const Entry* end_ = nullptr;
        };
        using const_iterator = iterator;
        using value_type = Entry;

        explicit Filled(const HoledList& list) : list_(&list) {}
        iterator begin() const { return iterator(first(), last()); }
        iterator end() const { return iterator(last(), last()); }
        std::size_t size() const { return list_->size(); }
        bool empty() const { return list_->empty(); }
        const Entry& front() const { return *begin(); }
        const Entry& back() const {
            const Entry* at = last();
            while (!*(at - 1)) {
                --at;
            }
            return *(at - 1);
        }

      private:
        const Entry* first() const { return list_->entries_.data(); }
        const Entry* last() const { return first() + list_->entries_.size(); }
        const HoledList* list_;
    };
    Filled filled() const { return Filled(*this); }

  private:
    // Below this many holes a squeeze is not worth its pass.
    static constexpr std::size_t kFewHoles = 64;
    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    [[no_unique_address]] SlotOf slotOf_;
};

} // namespace throng
