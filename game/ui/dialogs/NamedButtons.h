#pragma once

#include <functional>
#include <string_view>

#include "base/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Game {

// Wires the click of the button on the object of that name inside root (root itself included,
// inactive objects too) to the handler; an empty subscription when the template has no such
// button. Windows whose views hold no button references find their buttons this way.
inline Halvoran::ScopedSubscription SubscribeNamedButton(const ::Engine::GameObject& root, std::string_view name,
                                                         std::function<void()> handler) {
    for (const auto& button : root.GetComponentsInChildren<::Engine::UI::Button>(true))
        if (button->GetGameObject().Name() == name) return button->OnClick().Subscribe(std::move(handler));
    return {};
}

}  // namespace Game
