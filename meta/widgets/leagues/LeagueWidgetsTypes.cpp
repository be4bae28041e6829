/*
 * Registers the three league widgets with the type registry and then allows the types that
 * templates may refer to. TierIcon is registered without a factory, while TierInfo and
 * LeaderboardsPanel get one that passes in their core environment.
 */
#include "meta/widgets/leagues/LeagueWidgetsTypes.h"

#include <memory>

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "meta/widgets/leagues/LeaderboardsPanel.h"
#include "meta/widgets/leagues/TierIcon.h"
#include "meta/widgets/leagues/TierInfo.h"

namespace Game {

void RegisterLeagueWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<TierIcon>("Game.TierIcon", GameAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<TierInfo>("Game.TierInfo", GameAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory([] { return std::make_shared<TierInfo>(TierInfo::CoreEnvironment()); });
    // The row's constructor takes an Environment and has no default, so the factory supplies it.
    // CoreEnvironment runs anew for each row made.
    registry.Class<LeaderboardsPanel>("Game.LeaderboardsPanel", GameAssemblyName)
        .Base<Halvoran::UI::Lists::IScrollableElement>()
        .Factory([] { return std::make_shared<LeaderboardsPanel>(LeaderboardsPanel::CoreEnvironment()); });
    using Halvoran::Engine::TemplateReferenceTypes;
    TemplateReferenceTypes::Allow<TierIcon>();
    TemplateReferenceTypes::Allow<TierInfo>();
    TemplateReferenceTypes::Allow<LeaderboardsPanel>();
    // From here on the list names component types that the row and the tier icon hold in their Ref
    // members, such as the row's button and the icon's rect.
    TemplateReferenceTypes::Allow<Halvoran::UI::Buttons::CustomButton>();
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    TemplateReferenceTypes::Allow<::Engine::UI::Text>();
    TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
}

}  // namespace Game
