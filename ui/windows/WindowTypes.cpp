/*
 * Registers the window interfaces, the element base and the window classes with the reflection
 * registry, giving each its full type name, its assembly and its place in the inheritance tree.
 * Interfaces come first, and every class follows its base when that base is registered here too.
 * The declared bases and interfaces have to be kept in step with the C++ classes by hand.
 */
#include "ui/windows/WindowTypes.h"

#include "framework/FrameworkTypes.h"
#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/facade/ui/IFocusable.h"
#include "framework/facade/ui/IHierarchyManagedWindow.h"
#include "framework/facade/ui/IHistoryTrigger.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "platform/engine/Behaviour.h"
#include "ui/UiTypes.h"
#include "ui/elements/UIElement.h"
#include "ui/windows/ActivityWindow.h"
#include "ui/windows/FocusableWindow.h"
#include "ui/windows/FreeWindow.h"
#include "ui/windows/HudWindow.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/ModalWindow.h"
#include "ui/windows/StandardWindow.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

void RegisterWindowTypes(Reflection::TypeRegistry& registry) {
    // The window interfaces live with the framework's facade, which names what windows offer.
    registry.Interface<IFocusable>("Halvoran.UI.IFocusable", FrameworkAssemblyName).Implements<IWindow>();
    registry.Interface<IHistoryTrigger>("Halvoran.UI.IHistoryTrigger", FrameworkAssemblyName).Implements<IWindow>();
    // Declared without a parent interface, unlike the two above, which is why Window lists IWindow
    // separately beside it.
    registry.Interface<IHierarchyManagedWindow>("Halvoran.UI.IHierarchyManagedWindow", FrameworkAssemblyName);

    registry.Class<UIElement>("Halvoran.UI.UIElement", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Implements<IUIElement>();
    registry.Class<Window>("Halvoran.UI.Window", UiAssemblyName)
        .Base<UIElement>()
        .Implements<IWindow, IHierarchyManagedWindow>();
    // Names only what this level adds; IWindow and IHierarchyManagedWindow are already declared on
    // the Window base.
    registry.Class<FocusableWindow>("Halvoran.UI.FocusableWindow", UiAssemblyName)
        .Base<Window>()
        .Implements<IFocusable>();
    // The one class here that declares IHistoryTrigger; modal and free windows share its base but
    // not this interface.
    registry.Class<StandardWindow>("Halvoran.UI.StandardWindow", UiAssemblyName)
        .Base<FocusableWindow>()
        .Implements<IHistoryTrigger>();
    registry.Class<ModalWindow>("Halvoran.UI.ModalWindow", UiAssemblyName).Base<FocusableWindow>();
    registry.Class<FreeWindow>("Halvoran.UI.FreeWindow", UiAssemblyName).Base<FocusableWindow>();
    // The plus sign joins a nested type to its enclosing type, as .NET reflection names do.
    registry.Enum<HudWindow::HudLayer>("Halvoran.UI.HudWindow+HudLayer", UiAssemblyName);
    // Derives from Window directly, so IFocusable is not among its declared interfaces.
    registry.Class<HudWindow>("Halvoran.UI.HudWindow", UiAssemblyName).Base<Window>();

    registry.Class<PredefinedWindows::ActivityWindow>("Halvoran.UI.PredefinedWindows.ActivityWindow", UiAssemblyName)
        .Base<ModalWindow>()
        .Implements<IBackRequestHandler, IActivityWindow>();
    // Shares its short name with its base, so only the namespace in the registered name tells the
    // two apart. Both activity interfaces come from that base.
    registry.Class<DefinedWindows::ActivityWindow>("Halvoran.UI.DefinedWindows.ActivityWindow", UiAssemblyName)
        .Base<PredefinedWindows::ActivityWindow>();
    registry.Class<PredefinedWindows::LoadingWindow>("Halvoran.UI.PredefinedWindows.LoadingWindow", UiAssemblyName)
        .Base<ModalWindow>()
        .Implements<ILoadingWindow>();
}

}  // namespace Halvoran::UI
