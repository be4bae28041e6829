#pragma once

#include <cstddef>
#include <list>
#include <utility>

#include "base/ExceptionTypes.h"

namespace Halvoran {

// A first-in, first-out queue that can also drop elements anywhere in it, in place. The front
// is the list's first node. Elements compare with their own equality (for shared pointers:
// the same object). Main thread only.
template <typename T>
class ManagedQueue {
public:
    using ListType = std::list<T>;
    using const_iterator = typename ListType::const_iterator;

    void Enqueue(T item) { list_.push_back(std::move(item)); }

    // The queue must not be empty (check Count first): an empty one is an
    // InvalidOperationException.
    T Dequeue() {
        EnsureNotEmpty();
        T front = std::move(list_.front());
        list_.pop_front();
        return front;
    }
    const T& Peek() const {
        EnsureNotEmpty();
        return list_.front();
    }

    // Removes the first occurrence; true when there was one.
    bool Remove(const T& item) {
        for (auto it = list_.begin(); it != list_.end(); ++it) {
            if (*it == item) {
                list_.erase(it);
                return true;
            }
        }
        return false;
    }

    // Removes, front to back, every element the predicate holds for.
    template <typename Predicate>
    void RemoveAllMatching(Predicate&& predicate) {
        for (auto it = list_.begin(); it != list_.end();) {
            if (predicate(*it))
                it = list_.erase(it);
            else
                ++it;
        }
    }

    bool Contains(const T& item) const {
        for (const auto& element : list_)
            if (element == item) return true;
        return false;
    }

    void Clear() { list_.clear(); }
    std::size_t Count() const { return list_.size(); }

    // The underlying list, for walking (and editing) it directly.
    ListType& List() { return list_; }
    const ListType& List() const { return list_; }

    const_iterator begin() const { return list_.begin(); }
    const_iterator end() const { return list_.end(); }

private:
    void EnsureNotEmpty() const {
        if (list_.empty()) throw InvalidOperationException("Queue empty.");
    }

    ListType list_;
};

}  // namespace Halvoran
