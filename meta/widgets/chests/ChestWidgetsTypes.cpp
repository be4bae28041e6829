/*
 * Registers the chest widgets with the reflection registry under their type names and lists the
 * reference types templates may use for them.
 */
#include "meta/widgets/chests/ChestWidgetsTypes.h"

#include <memory>

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "meta/widgets/chests/BottomChestEffectHandler.h"
#include "meta/widgets/chests/ChestInfo.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/LayoutGroup.h"

namespace Game {

void RegisterChestWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    // ChestInfo has no default constructor, so the factory supplies its environment. The services
    // are looked up when the bubble asks for them, not at registration.
    registry.Class<ChestInfo>("Game.ChestInfo", GameAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory([] { return std::make_shared<ChestInfo>(ChestInfo::CoreEnvironment()); });
    registry.Class<BottomChestEffectHandlerData>("Game.BottomChestEffectHandlerData", GameAssemblyName);
    registry.Class<BottomChestEffectHandler>("Game.BottomChestEffectHandler", GameAssemblyName).Base<::Engine::Behaviour>();
    using Halvoran::Engine::TemplateReferenceTypes;
    // These cover reference fields of the two widgets, such as LocalizedUiText for the labels,
    // VerticalLayoutGroup for layout and SpriteRenderer for the glow.
    TemplateReferenceTypes::Allow<ChestInfo>();
    TemplateReferenceTypes::Allow<::Engine::SpriteRenderer>();
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();
    TemplateReferenceTypes::Allow<::Engine::UI::VerticalLayoutGroup>();
    TemplateReferenceTypes::Allow<::Engine::Transform>();
}

}  // namespace Game
