#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/collections/ItemSet.h"
#include "framework/collections/TypeNames.h"

namespace Halvoran::Collections {

namespace Detail {

template <typename T>
std::string ItemText(const T& item) {
    if constexpr (std::is_constructible_v<Text::FormatArg, const T&>)
        return Text::ToInvariantString(Text::FormatArg(item));
    else
        return FullTypeNameOf<T>();
}

}  // namespace Detail

// Orders source so that every item comes after the items it depends on, depth first: items
// without an order between them keep the order in which the walk reaches them, so the
// source order decides ties. Dependencies that are not in source are visited too and end up
// in the result. dependencies(item) gives a range of items (empty for none). A cycle is an
// InvalidOperationException "Cyclic dependency found on item '<item>'" when throwOnCycle is
// set; otherwise the item that closes the cycle is skipped where it is met again.
template <typename T, typename Dependencies>
std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies&& dependencies, bool throwOnCycle = false) {
    std::vector<T> sorted;
    ItemSet<T> visited;
    ItemSet<T> placed;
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
                throw InvalidOperationException("Cyclic dependency found on item '" + Detail::ItemText(item) + "'");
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

}  // namespace Halvoran::Collections
