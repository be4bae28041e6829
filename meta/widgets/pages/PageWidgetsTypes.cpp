/*
 * Adds the locked panel to the type registry with Behaviour as its base, then allows the panel,
 * LocalizedUiText and Image as template reference types; the last two are what the panel's own
 * fields refer to.
 */
#include "meta/widgets/pages/PageWidgetsTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "meta/widgets/pages/TutorialLockedPanelView.h"

namespace Game {

void RegisterPageWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<TutorialLockedPanelView>("Game.TutorialLockedPanelView", GameAssemblyName).Base<::Engine::Behaviour>();
    using Halvoran::Engine::TemplateReferenceTypes;
    TemplateReferenceTypes::Allow<TutorialLockedPanelView>();
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
}

}  // namespace Game
