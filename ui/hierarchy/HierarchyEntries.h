#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "framework/facade/ui/IWindow.h"
#include "platform/engine/Ref.h"
#include "ui/elements/UIElement.h"

// How the parts of Hierarchy read their lists of elements: by the interface a window plays in
// a list, shared, or removed one entry at a time.
namespace Halvoran::UI::Entries {

// Null for an entry that is gone or does not play that part.
template <typename I>
I* As(const ::Engine::Ref<UIElement>& entry) {
    return dynamic_cast<I*>(entry.Get());
}

// Shares the element's ownership; null as As is.
template <typename I>
std::shared_ptr<I> Shared(const ::Engine::Ref<UIElement>& entry) {
    I* target = As<I>(entry);
    if (!target) return nullptr;
    return std::shared_ptr<I>(entry->shared_from_this(), target);
}

// False when the entry was not in the list.
template <typename List>
bool Erase(List& list, const ::Engine::Ref<UIElement>& entry) {
    const auto at = std::find(list.begin(), list.end(), entry);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

// The key of a window for the log; none for no window.
inline std::string KeyOf(const IWindow* window) { return window ? window->Key() : std::string(); }

}  // namespace Halvoran::UI::Entries
