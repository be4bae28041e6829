#include "ui/effects/EffectorTypes.h"

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "ui/effects/AlphaEffector.h"
#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/PlayParticleEffector.h"
#include "ui/effects/PlaySoundEffector.h"
#include "ui/effects/RendererEffector.h"
#include "ui/effects/RotateEffector.h"
#include "ui/effects/ScaleEffector.h"
#include "ui/effects/ShakeEffector.h"
#include "ui/effects/SlideEffector.h"
#include "ui/effects/TransformEffector.h"
#include "ui/effects/TransformationsController.h"

namespace Halvoran::Effects {

namespace {

// The engine's drawing components that effects reach and templates place; the engine layer
// cannot describe its own fields.
void RegisterEffectTargetTypes(Reflection::TypeRegistry& registry) {
    using ::Engine::ParticleSystem;
    using ::Engine::SpriteRenderer;
    registry.Class<::Engine::Renderer>("Engine.Renderer", "Engine").Base<::Engine::Behaviour>().Fields([](auto& fields) {
        fields.Add("localBounds", &::Engine::Renderer::LocalBounds, &::Engine::Renderer::SetLocalBounds);
    });
    registry.Class<SpriteRenderer>("Engine.SpriteRenderer", "Engine")
        .Base<::Engine::Renderer>()
        .Fields([](auto& fields) {
            fields.Add("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor);
            fields.Add("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX);
            fields.Add("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY);
        });
    registry.Class<ParticleSystem>("Engine.ParticleSystem", "Engine")
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("duration", &ParticleSystem::Duration, &ParticleSystem::SetDuration);
            fields.Add("loop", &ParticleSystem::Loop, &ParticleSystem::SetLoop);
            fields.Add("startLifetime", &ParticleSystem::StartLifetime, &ParticleSystem::SetStartLifetime);
            fields.Add("burstCount", &ParticleSystem::BurstCount, &ParticleSystem::SetBurstCount);
        });
}

}  // namespace

void RegisterEffectorTypes(Reflection::TypeRegistry& registry, const char* assemblyName) {
    using namespace Internal;
    RegisterEffectTargetTypes(registry);
    registry.Class<TransformationsController>("Halvoran.Effects.Internal.TransformationsController", assemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<RendererEffector>("Halvoran.Effects.RendererEffector", assemblyName).Base<Effector>();
    registry.Class<TransformEffector>("Halvoran.Effects.TransformEffector", assemblyName).Base<Effector>();
    registry.Class<AlphaEffector>("Halvoran.Effects.AlphaEffector", assemblyName).Base<RendererEffector>();
    registry.Class<RotateEffector>("Halvoran.Effects.RotateEffector", assemblyName).Base<TransformEffector>();
    registry.Class<ScaleEffector>("Halvoran.Effects.ScaleEffector", assemblyName).Base<TransformEffector>();
    registry.Class<ShakeEffector>("Halvoran.Effects.ShakeEffector", assemblyName).Base<TransformEffector>();
    registry.Class<SlideEffector>("Halvoran.Effects.SlideEffector", assemblyName).Base<TransformEffector>();
    registry.Class<PlayParticleEffector>("Halvoran.Effects.PlayParticleEffector", assemblyName).Base<Effector>();
    registry.Class<PlaySoundEffector>("Halvoran.Effects.PlaySoundEffector", assemblyName).Base<Effector>();

    registry.Enum<SlideDirection>("Halvoran.Effects.Internal.SlideDirection", assemblyName);
    registry.Class<AlphaEffectorData>("Halvoran.Effects.Internal.AlphaEffectorData", assemblyName).Base<EffectorData>();
    registry.Class<PlayParticleEffectorData>("Halvoran.Effects.Internal.PlayParticleEffectorData", assemblyName)
        .Base<EffectorData>();
    registry.Class<PlaySoundEffectorData>("Halvoran.Effects.Internal.PlaySoundEffectorData", assemblyName)
        .Base<EffectorData>();
    registry.Class<RotateEffectorData>("Halvoran.Effects.Internal.RotateEffectorData", assemblyName).Base<EffectorData>();
    registry.Class<ScaleEffectorData>("Halvoran.Effects.Internal.ScaleEffectorData", assemblyName).Base<EffectorData>();
    registry.Class<ShakeEffectorData>("Halvoran.Effects.Internal.ShakeEffectorData", assemblyName).Base<EffectorData>();
    registry.Class<SlideEffectorData>("Halvoran.Effects.Internal.SlideEffectorData", assemblyName).Base<EffectorData>();
}

}  // namespace Halvoran::Effects
