#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Halvoran::Collections {

template <typename T>
concept Hashable = requires(const T& value) {
    { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
};

// A set of items by their own equality: hashed when the type can be, else a plain list.
template <typename T>
class ItemSet {
public:
    bool Contains(const T& item) const {
        if constexpr (Hashable<T>) {
            return items_.contains(item);
        } else {
            for (const auto& known : items_)
                if (known == item) return true;
            return false;
        }
    }
    void Add(const T& item) {
        if constexpr (Hashable<T>)
            items_.insert(item);
        else
            items_.push_back(item);
    }

private:
    std::conditional_t<Hashable<T>, std::unordered_set<T>, std::vector<T>> items_;
};

}  // namespace Halvoran::Collections
