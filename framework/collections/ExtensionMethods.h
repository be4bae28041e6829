#pragma once

#include <cstddef>
#include <functional>
#include <random>
#include <ranges>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/collections/TypeNames.h"
#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Halvoran {

namespace Detail {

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

template <typename T>
std::string ItemText(const T& item) {
    if constexpr (std::is_constructible_v<Text::FormatArg, const T&>)
        return Text::ToInvariantString(Text::FormatArg(item));
    else
        return FullTypeNameOf<T>();
}

}  // namespace Detail

// Collection utilities shared by the framework and the game.
class ExtensionMethods {
public:
    // Orders source so that every item comes after the items it depends on, depth first: items
    // without an order between them keep the order in which the walk reaches them, so the
    // source order decides ties. Dependencies that are not in source are visited too and end up
    // in the result. dependencies(item) gives a range of items (empty for none). A cycle is an
    // InvalidOperationException "Cyclic dependency found on item '<item>'" when throwOnCycle is
    // set; otherwise the item that closes the cycle is skipped where it is met again.
    template <typename T, typename Dependencies>
    static std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies&& dependencies,
                                          bool throwOnCycle = false) {
        std::vector<T> sorted;
        Detail::ItemSet<T> visited;
        Detail::ItemSet<T> placed;
        // An explicit stack instead of recursion: a long dependency chain must not exhaust the
        // call stack.
        struct Frame {
            T item;
            std::vector<T> pending;
            std::size_t next = 0;
        };
        std::vector<Frame> stack;
        auto enter = [&](const T& item) {
            if (visited.Contains(item)) {
                if (throwOnCycle && !placed.Contains(item))
                    throw InvalidOperationException("Cyclic dependency found on item '" + Detail::ItemText(item) +
                                                    "'");
                return;
            }
            visited.Add(item);
            std::vector<T> pending;
            for (const auto& dependency : dependencies(item)) pending.push_back(dependency);
            stack.push_back(Frame{item, std::move(pending)});
        };
        for (const auto& root : source) {
            enter(root);
            while (!stack.empty()) {
                Frame& top = stack.back();
                if (top.next < top.pending.size()) {
                    T dependency = top.pending[top.next++];
                    enter(dependency);
                    continue;
                }
                placed.Add(top.item);
                sorted.push_back(std::move(top.item));
                stack.pop_back();
            }
        }
        return sorted;
    }

    // A sequence of the one item.
    template <typename T>
    static auto Yield(T item) {
        return std::views::single(std::move(item));
    }

    // The process's random generator, standing in for the engine's; tests may seed it.
    static std::mt19937& DefaultRandom();

    // An element at a uniformly drawn index in [0, count); the empty value for an empty list.
    template <typename T>
    static T PickRandom(const std::vector<T>& list) {
        return PickRandom(list, DefaultRandom());
    }
    template <typename T, std::uniform_random_bit_generator Random>
    static T PickRandom(const std::vector<T>& list, Random& randomizer) {
        if (list.empty()) return T{};
        return list[NextIndex(list.size(), randomizer)];
    }

    // The elements whose key was not seen before, in source order.
    template <typename T, typename KeySelector>
    static std::vector<T> DistinctBy(const std::vector<T>& source, KeySelector&& keySelector) {
        using Key = std::remove_cvref_t<std::invoke_result_t<KeySelector&, const T&>>;
        Detail::ItemSet<Key> seen;
        std::vector<T> distinct;
        for (const auto& item : source) {
            Key key = keySelector(item);
            if (seen.Contains(key)) continue;
            seen.Add(key);
            distinct.push_back(item);
        }
        return distinct;
    }

    // The last element; the empty value for an empty list.
    template <typename T>
    static T Last(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }

    // Exchanges the two elements when both indices are inside the list; otherwise nothing.
    template <typename T>
    static void Swap(std::vector<T>& list, long long indexA, long long indexB) {
        const auto count = static_cast<long long>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count) return;
        std::swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    }

    // In place: for n from the count down to 2, the element at a random index in [0, n) trades
    // places with the one at n - 1.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, DefaultRandom());
    }
    template <typename T, std::uniform_random_bit_generator Random>
    static void Shuffle(std::vector<T>& list, Random& random) {
        for (std::size_t n = list.size(); n >= 2; --n) {
            const std::size_t k = NextIndex(n, random);
            std::swap(list[k], list[n - 1]);
        }
    }

    // For each direct child of the component's transform, in order: its T component when it has
    // one, else what the same search finds below that child.
    template <typename T>
    static std::vector<::Engine::Ref<T>> GetFirstComponents(const ::Engine::Component& component) {
        std::vector<::Engine::Ref<T>> found;
        CollectFirstComponents(component.GetTransform(), found);
        return found;
    }

private:
    template <std::uniform_random_bit_generator Random>
    static std::size_t NextIndex(std::size_t count, Random& random) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }

    template <typename T>
    static void CollectFirstComponents(const ::Engine::Transform& parent, std::vector<::Engine::Ref<T>>& found) {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            const ::Engine::Transform& child = parent.GetChild(i);
            if (auto component = child.GetGameObject().template GetComponent<T>())
                found.push_back(std::move(component));
            else
                CollectFirstComponents(child, found);
        }
    }
};

}  // namespace Halvoran
