#pragma once

#include <string>

#include "framework/reflection/TypeRegistry.h"
#include "game/ui/BaseWindowView.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/IBaseWindow.h"
#include "game/ui/pages/MenuPageWindow.h"

namespace Game {

// The menu pages' and the window visibility's services and the generic definition of the page
// base. After RegisterUiGameTypes.
void RegisterPageTypes(Halvoran::Reflection::TypeRegistry& registry);

// Registers a menu page and its view so that a template can place the page by name and fill
// its view: the view under viewName, the HUD base and the page base over that view, and the page
// under windowName. After RegisterPageTypes; the returned declaration takes the page's further
// interfaces.
template <typename TWindow>
Halvoran::Reflection::TypeDeclaration<TWindow> RegisterMenuPageWindow(Halvoran::Reflection::TypeRegistry& registry,
                                                                       std::string windowName, std::string viewName,
                                                                       std::string assemblyName) {
    using View = typename TWindow::ViewType;
    using Page = typename TWindow::MenuPageBase;
    using Hud = typename Page::GameWindowBase;
    registry.Class<View>(std::move(viewName), assemblyName).template Base<BaseWindowView>();
    registry.GenericClass<Hud>().template Base<typename Hud::FrameworkWindow>().template Implements<IBaseWindow>();
    registry.GenericClass<Page>().template Base<Hud>();
    return registry.Class<TWindow>(std::move(windowName), std::move(assemblyName))
        .template Base<Page>()
        .Factory(GameWindowFactory<TWindow>());
}

}  // namespace Game
