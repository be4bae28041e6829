/*
 * Makes the scene effect classes known to the type registry and admits the reference types their
 * template fields need. A single function does both: it first allows the label, picture and
 * particle types as targets of template references, then enters the classes under their full names
 * and one shared assembly name. The class entries go into the registry that the caller passes in.
 */
#include "game/simulation/effects/EffectsTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "game/simulation/effects/AccuracyObjectHideController.h"
#include "game/simulation/effects/ActionMaterialChanger.h"
#include "game/simulation/effects/BallStandController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/effects/GameBallInfoPaneElement.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace Game {

namespace {

constexpr const char* EffectsAssemblyName = "Game";

}  // namespace

void RegisterEffectsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // The labels controller names its labels (the trails' references come with the ball's types).
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedSceneText>();
    // The ball pane names its pictures, labels and the lock's particles.
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    // The pane's labels are LocalizedUiText, a different type from the LocalizedSceneText of the
    // ball labels, so each needs its own entry.
    TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();
    // Also covers ballHitPinEffects of GameplayEffectsController, which refers to the same type.
    TemplateReferenceTypes::Allow<::Engine::ParticleSystem>();

    registry.Class<GameplayEffectsController>("Game.GameplayEffectsController", EffectsAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<GameBallInfoController>("Game.GameBallInfoController", EffectsAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<GameBallInfoPaneElement>("Game.GameBallInfoPaneElement", EffectsAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<BallStandController>("Game.BallStandController", EffectsAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<AccuracyObjectHideController>("Game.AccuracyObjectHideController", EffectsAssemblyName)
        .Base<::Engine::Behaviour>();
    // The two data classes name no base, whereas the components here are entered with Behaviour as
    // theirs.
    registry.Class<MaterialChangerPlayerData>("Game.MaterialChangerPlayerData", EffectsAssemblyName);
    registry.Class<MaterialChangerData>("Game.MaterialChangerData", EffectsAssemblyName);
    registry.Class<ActionMaterialChanger>("Game.ActionMaterialChanger", EffectsAssemblyName).Base<::Engine::Behaviour>();
}

}  // namespace Game
