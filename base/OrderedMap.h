#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"

namespace Halvoran {

// A map that keeps its entries in insertion order: whatever walks it (the JSON writer, tree
// merges) sees entries in the order they were added, and removing one keeps the others' order.
// Entries live in one vector; maps past a handful of entries get a hash index of positions on
// top, so lookup stays constant-time without storing every key twice. Text keys are looked up
// by std::string_view, so a lookup never builds a string.
//
// Iteration is read-only (a key changed in place would break the index); values are reached
// for writing through Find, operator[] or ValueAt. Removal costs a shift of the later entries
// and a rebuild of the index: these maps are read far more often than they shrink.
template <typename K, typename V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using LookupKey = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    OrderedMap() = default;
    // The index is rebuilt rather than copied: a copy pays only for what its lookups need.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { RebuildIndex(); }
    OrderedMap(OrderedMap&& other) noexcept
        : entries_(std::move(other.entries_)),
          slots_(std::move(other.slots_)),
          slotCount_(std::exchange(other.slotCount_, 0)),
          indexDeferred_(std::exchange(other.indexDeferred_, false)) {
        other.entries_.clear();
    }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            RebuildIndex();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            other.entries_.clear();
            slots_ = std::move(other.slots_);
            slotCount_ = std::exchange(other.slotCount_, 0);
            indexDeferred_ = std::exchange(other.indexDeferred_, false);
        }
        return *this;
    }
    ~OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) Set(entry.first, entry.second);
    }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    const K& KeyAt(std::size_t index) const { return entries_.at(index).first; }
    V& ValueAt(std::size_t index) { return entries_.at(index).second; }
    const V& ValueAt(std::size_t index) const { return entries_.at(index).second; }

    // Position of the key in insertion order, or npos.
    std::size_t IndexOf(LookupKey key) const {
        if (indexDeferred_) BuildDeferredIndex();
        if (slotCount_ == 0) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key) return i;
            return npos;
        }
        const std::size_t mask = slotCount_ - 1;
        for (std::size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t stored = slots_[slot];
            if (stored == 0) return npos;
            if (entries_[stored - 1].first == key) return stored - 1;
        }
    }

    bool ContainsKey(LookupKey key) const { return IndexOf(key) != npos; }

    V* Find(LookupKey key) {
        const std::size_t index = IndexOf(key);
        return index == npos ? nullptr : &entries_[index].second;
    }
    const V* Find(LookupKey key) const {
        const std::size_t index = IndexOf(key);
        return index == npos ? nullptr : &entries_[index].second;
    }

    // The value under the key; KeyNotFoundException when there is none.
    const V& At(LookupKey key) const {
        const V* value = Find(key);
        if (!value) throw KeyNotFoundException("The given key was not present in the dictionary.");
        return *value;
    }

    // Adds the entry at the end unless the key is present; false (and nothing changed, the
    // arguments not moved from) then.
    template <typename KeyArg, typename ValueArg>
    bool TryAdd(KeyArg&& key, ValueArg&& value) {
        if (IndexOf(key) != npos) return false;
        Append(K(std::forward<KeyArg>(key)), V(std::forward<ValueArg>(value)));
        return true;
    }

    // Replaces the value of a present key in place (its position stays), else adds at the end.
    void Set(K key, V value) {
        const std::size_t index = IndexOf(key);
        if (index != npos)
            entries_[index].second = std::move(value);
        else
            Append(std::move(key), std::move(value));
    }

    // The value under the key, added default-constructed at the end when missing.
    V& operator[](const K& key) {
        std::size_t index = IndexOf(key);
        if (index == npos) {
            Append(key, V{});
            index = entries_.size() - 1;
        }
        return entries_[index].second;
    }

    bool Remove(LookupKey key) {
        const std::size_t index = IndexOf(key);
        if (index == npos) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        RebuildIndex();
        return true;
    }

    void Clear() {
        entries_.clear();
        slots_.reset();
        slotCount_ = 0;
        indexDeferred_ = false;
    }

    // Adds the entry at the end without looking for the key and without indexing it: for a
    // builder that knows its keys are new (the JSON reader's array elements). The index is
    // built on the first lookup instead, so a map only ever walked never pays for one. That
    // lookup writes the map, so a map filled this way is read from one thread at a time.
    void AppendUnchecked(K key, V value) {
        if (entries_.capacity() == 0) entries_.reserve(4);
        entries_.emplace_back(std::move(key), std::move(value));
        if (entries_.size() > linearLimit) indexDeferred_ = true;
    }

    void Reserve(std::size_t count) { entries_.reserve(count); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    // Up to this many entries a linear scan beats hashing; most JSON objects stay below it.
    static constexpr std::size_t linearLimit = 8;

    static std::size_t HashOf(LookupKey key) {
        if constexpr (std::is_same_v<K, std::string>)
            return std::hash<std::string_view>{}(key);
        else
            return std::hash<K>{}(key);
    }

    void Append(K key, V value) {
        if (indexDeferred_) BuildDeferredIndex();
        if (entries_.capacity() == 0) entries_.reserve(4);
        entries_.emplace_back(std::move(key), std::move(value));
        if (entries_.size() <= linearLimit) return;
        // Keep the table at most half full so that probe runs stay short.
        if (entries_.size() * 2 > slotCount_)
            RebuildIndex();
        else
            Place(entries_.size() - 1);
    }

    void BuildDeferredIndex() const { RebuildIndex(); }

    // Const because a deferred index is built by a lookup; the index is no part of the value.
    void RebuildIndex() const {
        indexDeferred_ = false;
        slots_.reset();
        slotCount_ = 0;
        if (entries_.size() <= linearLimit) return;
        std::size_t size = 16;
        while (size < entries_.size() * 4) size *= 2;
        slots_ = std::make_unique<std::uint32_t[]>(size);
        slotCount_ = static_cast<std::uint32_t>(size);
        for (std::size_t i = 0; i < entries_.size(); ++i) Place(i);
    }

    void Place(std::size_t index) const {
        const std::size_t mask = slotCount_ - 1;
        std::size_t slot = HashOf(entries_[index].first) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(index + 1);
    }

    std::vector<value_type> entries_;
    // Open addressing over positions + 1 (0 marks a free slot); empty while the map is small.
    // A bare array and its size (a power of two) rather than a vector: every tree holds two of
    // these maps, mostly without an index, so the unused capacity field is worth saving.
    mutable std::unique_ptr<std::uint32_t[]> slots_;
    mutable std::uint32_t slotCount_ = 0;
    // Set by AppendUnchecked: slots_ does not cover every entry until the next lookup.
    mutable bool indexDeferred_ = false;
};

}  // namespace Halvoran
