/*
 * Makes the ball panes, the all-balls window and the emote widgets known to the reflection
 * registry, and allows templates to hold references to most of them. A class registered here gets
 * a string name, the shared game assembly name and usually its base class; the matching Allow call
 * then follows. The whole setup is one function that keeps no state of its own.
 */
#include "game/match/hud/PanesAndEmotesTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"
#include "game/match/hud/GameBallInfoView.h"
#include "game/match/hud/GameDisplayEmoticonView.h"
#include "game/match/hud/GameEmotesSelectionPanel.h"
#include "game/match/hud/GameEmotesView.h"
#include "game/simulation/effects/GameBallInfoPaneElement.h"
#include "game/ui/BaseWindowViewPart.h"
#include "game/ui/UiGameTypes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Game {

void RegisterPanesAndEmotesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // These three types only receive the reference permission; this function does not register
    // them.
    TemplateReferenceTypes::Allow<GameBallInfoPaneElement>();
    TemplateReferenceTypes::Allow<::Engine::GameObject>();
    TemplateReferenceTypes::Allow<::Engine::UI::Button>();

    // The string is the name the registry knows the class by and is independent of the C++
    // identifier. Renaming the class in code does not change it, so the two have to be kept in
    // step by hand.
    registry.Class<GameBallInfoPane>("Game.GameBallInfoPane", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameBallInfoPane>();
    registry.Class<GameBallInfoView>("Game.GameBallInfoView", GameAssemblyName).Base<BaseWindowViewPart>();
    TemplateReferenceTypes::Allow<GameBallInfoView>();
    // A window goes through this helper, which takes two names, one for the window and one for its
    // view, instead of a Class and Base chain.
    RegisterGameWindow<GameAllBallsInfoPaneWindow>(registry, "Game.GameAllBallsInfoPaneWindow",
                                                   "Game.GameAllBallsInfoPaneWindowView", GameAssemblyName);

    registry.Class<GameEmoteSelectionSlot>("Game.GameEmoteSelectionSlot", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameEmoteSelectionSlot>();
    registry.Class<GameMessageSelectionSlot>("Game.GameMessageSelectionSlot", GameAssemblyName)
        .Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameMessageSelectionSlot>();
    // Registered by name alone, with no base class or reference permission given here.
    registry.Class<GameEmotesSelectionPanel>("Game.GameEmotesSelectionPanel", GameAssemblyName);
    registry.Class<GameDisplayEmoticonView>("Game.GameDisplayEmoticonView", GameAssemblyName)
        .Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameDisplayEmoticonView>();
    registry.Class<GameEmotesView>("Game.GameEmotesView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameEmotesView>();
}

}  // namespace Game
