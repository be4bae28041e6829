#include "game/match/MatchTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "localization/components/LocalizedLabels.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "game/match/hud/ForceMeterView.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/hud/GameplayWindowView.h"
#include "game/match/hud/PitcherPrecisionGaugeView.h"
#include "game/simulation/ball/BallRotator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "game/ui/BaseWindowViewPart.h"
#include "game/ui/UiGameTypes.h"
#include "ui/widgets/animated/InfoBars.h"

namespace Game {

void RegisterMatchTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // The HUD template names its parts, the aim control and the gauge's widgets.
    TemplateReferenceTypes::Allow<::Engine::UI::CanvasGroup>();
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
    TemplateReferenceTypes::Allow<::Engine::ParticleSystem>();
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();
    TemplateReferenceTypes::Allow<Halvoran::UI::Widgets::GameInfoBar>();
    TemplateReferenceTypes::Allow<BallRotator>();

    registry.Class<PitcherPrecisionGaugeView>("Game.PitcherPrecisionGaugeView", GameAssemblyName);
    registry.Class<GamePitcherView>("Game.GamePitcherView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<GamePitcherView>();
    registry.Class<ForceMeterView>("Game.ForceMeterView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<ForceMeterView>();
    TemplateReferenceTypes::Allow<::Engine::UI::Text>();
    RegisterGameWindow<GameplayWindow>(registry, "Game.GameplayWindow", "Game.GameplayWindowView", GameAssemblyName);
    registry.Class<GameSystemCascadeController>("Game.GameSystemCascadeController", GameAssemblyName)
        .Base<Dalvo::SystemsCascadeController>();
}

}  // namespace Game
