#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/collections/FirstComponents.h"
#include "framework/collections/ItemSet.h"
#include "framework/collections/TopologicalSort.h"

namespace Halvoran {

// List helpers shared by the framework and the game: picks, distinct elements, swaps and
// shuffles; the topological sort and the component search have headers of their own.
class ExtensionMethods {
public:
    // See Collections::TopologicalSort.
    template <typename T, typename Dependencies>
    static std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies&& dependencies,
                                          bool throwOnCycle = false) {
        return Collections::TopologicalSort(source, std::forward<Dependencies>(dependencies), throwOnCycle);
    }

    // A sequence of the one item.
    template <typename T>
    static auto Yield(T item) {
        return std::views::single(std::move(item));
    }

    // The element at the index; none past the list's end (a list the server sent short).
    template <typename T>
    static std::optional<T> ElementAtOrNone(const std::vector<T>& list, std::size_t index) {
        if (index >= list.size()) return std::nullopt;
        return list[index];
    }

    // The engine's random generator (Engine::Random); tests may seed it.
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
        Collections::ItemSet<Key> seen;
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

    // See Collections::GetFirstComponents.
    template <typename T>
    static std::vector<::Engine::Ref<T>> GetFirstComponents(const ::Engine::Component& component) {
        return Collections::GetFirstComponents<T>(component);
    }

private:
    template <std::uniform_random_bit_generator Random>
    static std::size_t NextIndex(std::size_t count, Random& random) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }
};

}  // namespace Halvoran
