#include "meta/badges/BadgesTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "meta/badges/ClubBadge.h"

namespace Game {

void RegisterBadgesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<ClubBadge>("Game.ClubBadge", GameAssemblyName).Base<::Engine::Behaviour>();
    using Halvoran::Engine::TemplateReferenceTypes;
    TemplateReferenceTypes::Allow<ClubBadge>();
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    TemplateReferenceTypes::Allow<::Engine::UI::Text>();
}

}  // namespace Game
