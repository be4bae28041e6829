/*
 * Tells the reflection registry about the card, statistics and equipment types and lists the types
 * that templates may refer to. RegisterMetaWidgetsTypes is the entry point: it fills the list of
 * allowed references, runs the three local groups, then hands the same registry to the chest, page
 * and league groups. Behaviours and buttons are registered with their base class, plain records
 * without one, and types that need services get a factory.
 */
#include "meta/widgets/MetaWidgetsTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/reflection/TypeRegistry.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "game/ui/UiGameTypes.h"
#include "meta/widgets/cards/ComponentButton.h"
#include "meta/widgets/cards/ComponentButtonAdditionalInfo.h"
#include "meta/widgets/cards/ComponentStatsInfo.h"
#include "meta/widgets/cards/SimpleComponentsView.h"
#include "meta/widgets/chests/ChestWidgetsTypes.h"
#include "meta/widgets/equip/ConsumableInventoryPanel.h"
#include "meta/widgets/equip/ItemGroupRecords.h"
#include "meta/widgets/leagues/LeagueWidgetsTypes.h"
#include "meta/widgets/pages/PageWidgetsTypes.h"
#include "meta/widgets/stats/ComponentStatisticsWindow.h"
#include "meta/widgets/stats/StatisticDescriptionView.h"
#include "meta/widgets/stats/StatisticSliderView.h"
#include "meta/widgets/stats/StatisticsView.h"
#include "ui/widgets/animated/LoopingAnimations.h"

namespace Game {

namespace {

// The card's parts are registered alongside the card itself. ComponentButtonView and
// ComponentButtonUpgradeView have no Base call, unlike the widgets around them, which name
// Behaviour or CustomButton.
void RegisterCardTypes(Halvoran::Reflection::TypeRegistry& registry) {
    // The plus sign joins a nested type to the type that holds it; the string has to be kept in
    // step with the nesting by hand.
    registry.Class<ComponentStatsInfo::StatInfoIcon>("Game.ComponentStatsInfo+StatInfoIcon", GameAssemblyName);
    registry.Class<ComponentStatsInfo>("Game.ComponentStatsInfo", GameAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<ComponentButtonAdditionalInfo>("Game.ComponentButtonAdditionalInfo", GameAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<ComponentButtonView>("Game.ComponentButtonView", GameAssemblyName);
    registry.Class<ComponentButtonUpgradeView>("Game.ComponentButtonUpgradeView", GameAssemblyName);
    // The constructor takes an environment, so the factory supplies the core one. Its inventory,
    // currency and localization entries are callbacks, so creating a button does not yet look
    // those services up.
    registry.Class<ComponentButton>("Game.ComponentButton", GameAssemblyName)
        .Base<Halvoran::UI::Buttons::CustomButton>()
        .Factory([] { return std::make_shared<ComponentButton>(ComponentButton::CoreEnvironment()); });
    registry.Class<SimpleComponentsView>("Game.SimpleComponentsView", GameAssemblyName).Base<::Engine::Behaviour>();
}

// The slider, the panel and the description are Behaviours; the statistics window goes through
// RegisterGameWindow instead of a plain Class call.
void RegisterStatisticsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<StatisticSliderView>("Game.StatisticSliderView", GameAssemblyName).Base<::Engine::Behaviour>();
    // As with the item card, a factory passes in the core environment at construction.
    registry.Class<StatisticsView>("Game.StatisticsView", GameAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory([] { return std::make_shared<StatisticsView>(StatisticsView::CoreEnvironment()); });
    registry.Class<StatisticDescriptionView>("Game.StatisticDescriptionView", GameAssemblyName)
        .Base<::Engine::Behaviour>();
    // One call takes two names, the window's and its view's, so a rename has to cover both
    // strings.
    RegisterGameWindow<ComponentStatisticsWindow>(registry, "Game.ComponentStatisticsWindow",
                                                  "Game.ComponentStatisticsWindowView", GameAssemblyName);
}

// Mixes one button, the consumable panel, with five records that have neither a base nor a
// factory.
void RegisterEquipTypes(Halvoran::Reflection::TypeRegistry& registry) {
    // The shared WidgetFactory helper builds this panel, where the item card and the statistics
    // panel spell out a lambda.
    registry.Class<ConsumableInventoryPanel>("Game.ConsumableInventoryPanel", GameAssemblyName)
        .Base<Halvoran::UI::Buttons::CustomButton>()
        .Factory(Halvoran::UI::Widgets::WidgetFactory<ConsumableInventoryPanel>());
    registry.Class<CardToGoldConversion>("Game.CardToGoldConversion", GameAssemblyName);
    registry.Class<ComponentSetData>("Game.ComponentSetData", GameAssemblyName);
    registry.Class<DefaultItemData>("Game.DefaultItemData", GameAssemblyName);
    registry.Class<FullSetData>("Game.FullSetData", GameAssemblyName);
    registry.Class<ItemConstructionData>("Game.ItemConstructionData", GameAssemblyName);
}

}  // namespace

void RegisterMetaWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // The card and the panels name their widgets in their templates.
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();
    // Allowing a type and registering it are separate steps. The engine types here are allowed
    // without being registered in this function, while StatisticsView is registered below but not
    // allowed.
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
    TemplateReferenceTypes::Allow<::Engine::UI::Slider>();
    TemplateReferenceTypes::Allow<::Engine::UI::Text>();
    TemplateReferenceTypes::Allow<::Engine::UI::LayoutGroup>();
    TemplateReferenceTypes::Allow<::Engine::UI::ContentSizeFitter>();
    TemplateReferenceTypes::Allow<::Engine::Transform>();
    TemplateReferenceTypes::Allow<Halvoran::UI::Widgets::ArrowUpAnimation>();
    TemplateReferenceTypes::Allow<ComponentStatsInfo>();
    TemplateReferenceTypes::Allow<ComponentButtonAdditionalInfo>();
    // A card widget that other templates refer to needs a line here as well as its Class call in
    // RegisterCardTypes.
    TemplateReferenceTypes::Allow<ComponentButton>();
    TemplateReferenceTypes::Allow<StatisticSliderView>();
    TemplateReferenceTypes::Allow<StatisticDescriptionView>();
    RegisterCardTypes(registry);
    RegisterStatisticsTypes(registry);
    RegisterEquipTypes(registry);
    // These groups keep their own lists of types; a new chest, page or league widget is added
    // there and needs no line here.
    RegisterChestWidgetsTypes(registry);
    RegisterPageWidgetsTypes(registry);
    RegisterLeagueWidgetsTypes(registry);
}

}  // namespace Game
