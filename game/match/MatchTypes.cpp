/*
 * Makes the match screens' classes known to the reflection registry and lists the types a template
 * may refer to. The two records are separate: registry.Class ties a C++ type to a name and an
 * assembly, while TemplateReferenceTypes::Allow is a static call that does not take the registry.
 * The function runs straight through without conditions, first the engine and shared types, then
 * the HUD's own classes, and last the groups that have their own register functions and the
 * cascade controller.
 */
#include "game/match/MatchTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "localization/components/LocalizedLabels.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "game/match/end/MatchEndTypes.h"
#include "game/match/hud/ForceMeterView.h"
#include "game/match/hud/FullscreenBlendView.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameInfoView.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/hud/GameplayWindowView.h"
#include "game/match/hud/PanesAndEmotesTypes.h"
#include "game/match/hud/PitcherPowerSelectorView.h"
#include "game/match/hud/PitcherPrecisionGaugeView.h"
#include "game/match/hud/PitcherThrowTypeSelectorView.h"
#include "game/match/hud/PitcherThrowTypeView.h"
#include "game/match/hud/ScoreBoardTypes.h"
#include "game/match/hud/TutorialOverlayTypes.h"
#include "game/match/result/ResultTypes.h"
#include "game/match/matchmaking/MatchmakingScreenTypes.h"
#include "game/simulation/ball/BallRotator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "game/ui/BaseWindowViewPart.h"
#include "game/ui/UiGameTypes.h"
#include "ui/widgets/animated/InfoBars.h"
#include "ui/widgets/buttons/CustomButton.h"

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
    // Allowed here without a registry.Class call, like the engine, label and widget types above:
    // this function does not register them itself.
    TemplateReferenceTypes::Allow<BallRotator>();

    // Registered by name alone, with neither a Base nor an Allow call in this function; the power
    // selector, throw type selector and throw type info views below are handled alike.
    registry.Class<PitcherPrecisionGaugeView>("Game.PitcherPrecisionGaugeView", GameAssemblyName);
    // C++ cannot list a class's parents at run time, so Base states the parent by hand. When a
    // view's parent changes in its header, this line has to change with it.
    registry.Class<GamePitcherView>("Game.GamePitcherView", GameAssemblyName).Base<BaseWindowViewPart>();
    // Registering a class does not put it on the list of allowed reference types, hence the second
    // call after the registration.
    TemplateReferenceTypes::Allow<GamePitcherView>();
    registry.Class<ForceMeterView>("Game.ForceMeterView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<ForceMeterView>();
    TemplateReferenceTypes::Allow<::Engine::UI::Text>();
    // The HUD's banners, blend, panels' part and the throw overlay's power look and throw types.
    registry.Class<PitcherPowerSelectorView>("Game.PitcherPowerSelectorView", GameAssemblyName);
    registry.Class<PitcherThrowTypeSelectorView>("Game.PitcherThrowTypeSelectorView", GameAssemblyName);
    registry.Class<PitcherThrowTypeInfoView>("Game.PitcherThrowTypeInfoView", GameAssemblyName);
    // The throw type view and the info view's tab name Behaviour as their parent, not
    // BaseWindowViewPart as the larger HUD views do.
    registry.Class<PitcherThrowTypeView>("Game.PitcherThrowTypeView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<PitcherThrowTypeView>();
    registry.Class<GameInfoViewTab>("Game.GameInfoViewTab", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameInfoViewTab>();
    registry.Class<GameInfoView>("Game.GameInfoView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<GameInfoView>();
    registry.Class<FullscreenBlendView>("Game.FullscreenBlendView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<FullscreenBlendView>();
    registry.Class<GameHudView>("Game.GameHudView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<GameHudView>();
    TemplateReferenceTypes::Allow<Halvoran::UI::Buttons::CustomButton>();
    // The window is passed as a type, but the view appears in this call only as a string, so
    // renaming the view class does not update the name here.
    RegisterGameWindow<GameplayWindow>(registry, "Game.GameplayWindow", "Game.GameplayWindowView", GameAssemblyName);
    // These functions fill the same registry, so a caller of RegisterMatchTypes gets their types
    // too and need not call them again.
    RegisterScoreBoardTypes(registry);
    RegisterTutorialOverlayTypes(registry);
    RegisterPanesAndEmotesTypes(registry);
    RegisterMatchEndTypes(registry);
    RegisterResultTypes(registry);
    RegisterMatchmakingScreenTypes(registry);
    // The name and the parent come from different namespaces: the controller is a Game class built
    // on the Dalvo framework's controller.
    registry.Class<GameSystemCascadeController>("Game.GameSystemCascadeController", GameAssemblyName)
        .Base<Dalvo::SystemsCascadeController>();
}

}  // namespace Game
