/*
 * Enters the score board's enums, records, components and window in the type registry under their
 * "Game." names, and allows the types that templates may refer to. The calls only fill the
 * registry and the list of allowed reference types; no view is created here.
 */
#include "game/match/hud/ScoreBoardTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "game/match/hud/GamePinsLayoutView.h"
#include "game/match/hud/GamePlayerHUDView.h"
#include "game/match/hud/GameResultAnimationsView.h"
#include "game/match/hud/GameRoundTimerView.h"
#include "game/match/hud/GameScoreBoardView.h"
#include "game/match/hud/GameScoreTile.h"
#include "game/match/hud/GameScoreView.h"
#include "game/match/hud/TieBreakerWindow.h"
#include "game/ui/BaseWindowViewPart.h"
#include "game/ui/UiGameTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"

namespace Game {

void RegisterScoreBoardTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // The names are plain strings that the compiler can't check against the C++ types. Renaming a
    // class leaves its registered name as it was, and a misspelt one still compiles.
    registry.Enum<SequenceAction>("Game.SequenceAction", GameAssemblyName);
    registry.Enum<TweenAction>("Game.TweenAction", GameAssemblyName);
    registry.Class<AnimationStepCallback>("Game.AnimationStepCallback", GameAssemblyName);
    registry.Class<AnimationStep>("Game.AnimationStep", GameAssemblyName);
    registry.Class<AnimationStepListContainer>("Game.AnimationStepListContainer", GameAssemblyName);
    // Registered like the records above it, with neither a base nor an Allow call, unlike the
    // components that follow.
    registry.Class<GameResultAnimationsView>("Game.GameResultAnimationsView", GameAssemblyName);

    // A component takes two steps: Class with its Base enters it in the registry, and Allow then
    // admits it as a template reference. One step doesn't imply the other, so a new component of
    // this kind needs both lines.
    registry.Class<GameScoreTile>("Game.GameScoreTile", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameScoreTile>();
    registry.Class<GameScoreBoardView>("Game.GameScoreBoardView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameScoreBoardView>();
    // Its registered base is the window part class, not Behaviour as for its neighbours.
    registry.Class<GameScoreView>("Game.GameScoreView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<GameScoreView>();

    registry.Class<GameRoundTimerView>("Game.GameRoundTimerView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameRoundTimerView>();
    registry.Class<GamePinsLayoutView>("Game.GamePinsLayoutView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GamePinsLayoutView>();
    registry.Class<GamePlayerHUDView>("Game.GamePlayerHUDView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GamePlayerHUDView>();

    // These engine types get only the Allow call, as this function registers no class for them.
    TemplateReferenceTypes::Allow<::Engine::GameObject>();
    TemplateReferenceTypes::Allow<::Engine::UI::Slider>();
    // One call takes the names of both the window and its view, though only the window is given as
    // a type.
    RegisterGameWindow<TieBreakerWindow>(registry, "Game.TieBreakerWindow", "Game.TieBreakerWindowView",
                                         GameAssemblyName);
}

}  // namespace Game
