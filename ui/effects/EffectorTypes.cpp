/*
 * Fills the type registry with what effects and templates refer to by name: engine drawing
 * components first, then the effectors, then the data classes that configure them. Each class
 * entry ties a C++ type to a string and a base class, and the engine entries also bind named
 * fields. The strings are written out separately from the C++ names, so renaming a class leaves
 * its registered name as it was, while editing a string changes what definitions must say.
 */
#include "ui/effects/EffectorTypes.h"

#include "platform/engine/Light.h"
#include "platform/engine/MeshFilter.h"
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
#include "ui/widgets/WidgetEnvironment.h"

namespace Halvoran::Effects {

namespace {

// The engine's drawing components that effects reach and templates place; the engine layer
// cannot describe its own fields. Meshes and materials are written by resource name
// ("Meshes/Pin", "Materials/Pin"); a name that gives none fails the template.
void RegisterEffectTargetTypes(Reflection::TypeRegistry& registry) {
    using ::Engine::Light;
    using ::Engine::MeshFilter;
    using ::Engine::ParticleSystem;
    using ::Engine::Renderer;
    using ::Engine::SpriteRenderer;
    // Each field pairs a getter with a setter instead of naming a data member, so an assigned
    // value passes through the component's own setter.
    registry.Class<Renderer>("Engine.Renderer", "Engine").Base<::Engine::Behaviour>().Fields([](auto& fields) {
        fields.Add("localBounds", &Renderer::LocalBounds, &Renderer::SetLocalBounds);
        fields.Add("materials", &Renderer::MaterialNames, &Renderer::SetMaterialNames);
    });
    registry.Class<MeshFilter>("Engine.MeshFilter", "Engine").Base<::Engine::Component>().Fields([](auto& fields) {
        fields.Add("mesh", &MeshFilter::MeshName, &MeshFilter::SetMeshName);
    });
    // Describes the enum behind Light's type field, just ahead of the class that uses it.
    registry.Enum<::Engine::LightType>("Engine.LightType", "Engine");
    registry.Class<Light>("Engine.Light", "Engine").Base<::Engine::Behaviour>().Fields([](auto& fields) {
        fields.Add("type", &Light::Type, &Light::SetType);
        fields.Add("color", &Light::Color, &Light::SetColor);
        fields.Add("intensity", &Light::Intensity, &Light::SetIntensity);
    });
    // Lists only the sprite's own properties; bounds and materials are declared on the Renderer
    // entry, its base.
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

// The assembly name passed in labels the Halvoran types, while the engine types above carry the
// literal "Engine".
void RegisterEffectorTypes(Reflection::TypeRegistry& registry, const char* assemblyName) {
    using namespace Internal;
    RegisterEffectTargetTypes(registry);
    registry.Class<TransformationsController>("Halvoran.Effects.Internal.TransformationsController", assemblyName)
        .Base<::Engine::Behaviour>();
    // These two are shared bases: AlphaEffector builds on the first, and the rotate, scale, shake
    // and slide effectors on the second. They are registered ahead of the classes that name them
    // in Base; keep that order when adding one.
    registry.Class<RendererEffector>("Halvoran.Effects.RendererEffector", assemblyName).Base<Effector>();
    registry.Class<TransformEffector>("Halvoran.Effects.TransformEffector", assemblyName).Base<Effector>();
    registry.Class<AlphaEffector>("Halvoran.Effects.AlphaEffector", assemblyName).Base<RendererEffector>();
    registry.Class<RotateEffector>("Halvoran.Effects.RotateEffector", assemblyName).Base<TransformEffector>();
    registry.Class<ScaleEffector>("Halvoran.Effects.ScaleEffector", assemblyName).Base<TransformEffector>();
    registry.Class<ShakeEffector>("Halvoran.Effects.ShakeEffector", assemblyName).Base<TransformEffector>();
    registry.Class<SlideEffector>("Halvoran.Effects.SlideEffector", assemblyName).Base<TransformEffector>();
    registry.Class<PlayParticleEffector>("Halvoran.Effects.PlayParticleEffector", assemblyName).Base<Effector>();
    // PlaySoundEffector has no default constructor, as it needs a WidgetEnvironment to reach the
    // audio service, so this entry supplies its own factory. The other effectors here are
    // registered without one.
    registry.Class<PlaySoundEffector>("Halvoran.Effects.PlaySoundEffector", assemblyName)
        .Base<Effector>()
        .Factory(UI::Widgets::WidgetFactory<PlaySoundEffector>());

    // The direction itself is kept as a plain integer in slot 0 of the slide data's intValues.
    registry.Enum<SlideDirection>("Halvoran.Effects.Internal.SlideDirection", assemblyName);
    // None of the data entries calls Fields: their typed accessors are views of the lists
    // inherited from EffectorData. A new kind of effector takes two entries, its own class above
    // and its data class here, whose InstanceType names the effector.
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
