/*
 * Registers the classes of the result window with the reflection registry and allows the types
 * that their template fields may refer to. Engine and localization types are only allowed as
 * references here, while each view is both registered as a class and allowed. The window itself
 * goes through RegisterGameWindow, which takes the name of the window and the name of its view.
 */
#include "game/match/result/ResultTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "game/match/result/GameResultSummaryView.h"
#include "game/match/result/GameResultWindow.h"
#include "game/match/result/PlayerSummaryView.h"
#include "game/match/result/PrizesContainerView.h"
#include "game/ui/UiGameTypes.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

namespace {

// Covers both halves for one view: the registry entry with Behaviour as its base, and the
// permission to be the target of a template reference.
template <typename T>
void RegisterPart(Halvoran::Reflection::TypeRegistry& registry, const char* name) {
    registry.Class<T>(name, GameAssemblyName).template Base<::Engine::Behaviour>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<T>();
}

}  // namespace

void RegisterResultTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // These cover the engine types behind Ref fields such as PrizesContainerView's canvasGroup and
    // mainRectTransform; a new field of another engine type needs its own line.
    TemplateReferenceTypes::Allow<::Engine::GameObject>();
    TemplateReferenceTypes::Allow<::Engine::UI::CanvasGroup>();
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
    TemplateReferenceTypes::Allow<::Engine::UI::Text>();
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();

    RegisterPart<PlayerSummaryView>(registry, "Game.PlayerSummaryView");
    RegisterPart<CurrencyPrizeView>(registry, "Game.CurrencyPrizeView");
    RegisterPart<CardsPrizeView>(registry, "Game.CardsPrizeView");
    RegisterPart<ProgressRoadPrizeView>(registry, "Game.ProgressRoadPrizeView");
    RegisterPart<PrizesContainerView>(registry, "Game.PrizesContainerView");
    RegisterPart<GameResultSummaryRoundRow>(registry, "Game.GameResultSummaryRoundRow");
    RegisterPart<GameResultSummaryView>(registry, "Game.GameResultSummaryView");
    RegisterGameWindow<GameResultWindow>(registry, "Game.GameResultWindow", "Game.GameResultWindowView",
                                         GameAssemblyName);
}

}  // namespace Game
