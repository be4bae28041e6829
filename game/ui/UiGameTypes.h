#pragma once

#include <string>

#include "framework/reflection/TypeRegistry.h"
#include "game/ui/BaseWindowView.h"
#include "game/ui/IBaseWindow.h"

namespace Game {

// The game window layer's types: its service and node, the window interface, the view base and
// the generic definitions of the three window bases.
void RegisterUiGameTypes(Halvoran::Reflection::TypeRegistry& registry);

// Registers a game window and its view so that a template can place the window by name and fill
// its view: the view under viewName, the window's generic base over that view (under the
// definition's name), and the window under windowName. After RegisterUiGameTypes; the returned
// declaration takes the window's further interfaces.
template <typename TWindow>
Halvoran::Reflection::TypeDeclaration<TWindow> RegisterGameWindow(Halvoran::Reflection::TypeRegistry& registry,
                                                                   std::string windowName, std::string viewName,
                                                                   std::string assemblyName) {
    using View = typename TWindow::ViewType;
    using Base = typename TWindow::GameWindowBase;
    registry.Class<View>(std::move(viewName), assemblyName).template Base<BaseWindowView>();
    registry.GenericClass<Base>()
        .template Base<typename Base::FrameworkWindow>()
        .template Implements<IBaseWindow>();
    return registry.Class<TWindow>(std::move(windowName), std::move(assemblyName)).template Base<Base>();
}

}  // namespace Game
