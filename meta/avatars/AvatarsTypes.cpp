#include "meta/avatars/AvatarsTypes.h"

#include "framework/Core.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/ui/UiGameTypes.h"
#include "meta/avatars/AvatarButton.h"
#include "meta/avatars/AvatarSelectionWindow.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Game {

void RegisterAvatarsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<AvatarButton>("Game.AvatarButton", GameAssemblyName)
        .Base<Halvoran::UI::Buttons::CustomButton>()
        .Factory(Halvoran::UI::Widgets::WidgetFactory<AvatarButton>());
    // The button names its images, the picker's view its scroll view.
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<Halvoran::UI::Scroll::ScrollRectWithThreshold>();
    RegisterGameWindow<AvatarSelectionWindow>(registry, "Game.AvatarSelectionWindow", "Game.AvatarSelectionWindowView",
                                              GameAssemblyName)
        .Factory([] {
            return std::make_shared<AvatarSelectionWindow>(AvatarSelectionWindow::Environment{
                CoreGameWindowEnvironment(), [] { return Core::GetService<AvatarsService>(); }});
        });
}

}  // namespace Game
