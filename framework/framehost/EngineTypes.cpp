/*
 * Describes the engine's value records and the frame host service to the type registry. The
 * records go in under the engine's assembly name with an explicit list of fields, while the
 * service goes in under the framework's name with its base, interface and start-up marks.
 * RegisterEngineTypes does both, records first; RegisterEngineSerializedTypes can also be called
 * alone where only the records are needed.
 */
#include "framework/framehost/EngineTypes.h"

#include <string>
#include <vector>

#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/services/CoreService.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/RectOffset.h"

namespace Halvoran::Engine {

namespace {

// The engine's records live below the type registry and cannot list their own fields.
constexpr const char* EngineAssemblyName = "Engine";

}  // namespace

// Inside this namespace a plain Engine:: means Halvoran::Engine, so the platform's types need the
// leading colons. Each text passed to Add is the name the field is stored under: changing one
// stops data written earlier from matching, even though the code still compiles.
void RegisterEngineSerializedTypes(Reflection::TypeRegistry& registry) {
    using ::Engine::AnimationCurve;
    using ::Engine::Color;
    using ::Engine::Gradient;
    using ::Engine::GradientAlphaKey;
    using ::Engine::GradientColorKey;
    using ::Engine::Keyframe;
    using ::Engine::LayerMask;
    using ::Engine::RectOffset;
    // A vector with x = 1 and y = 2 is described as two named fields, x and y, and not as a list
    // of two numbers.
    registry.Class<glm::vec2>("Engine.Vector2", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("x", &glm::vec2::x);
        fields.Add("y", &glm::vec2::y);
    });
    registry.Class<glm::vec3>("Engine.Vector3", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("x", &glm::vec3::x);
        fields.Add("y", &glm::vec3::y);
        fields.Add("z", &glm::vec3::z);
    });
    // A rotation is stored as its four components, x to w, as the engine writes them.
    registry.Class<glm::quat>("Engine.Quaternion", EngineAssemblyName).Fields([](auto& fields) {
        // Each name is tied to its member by pointer, so neither glm's memory layout nor its
        // constructor, which takes w first, affects which value is stored under which name.
        fields.Add("x", &glm::quat::x);
        fields.Add("y", &glm::quat::y);
        fields.Add("z", &glm::quat::z);
        fields.Add("w", &glm::quat::w);
    });
    registry.Class<::Engine::Bounds>("Engine.Bounds", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("center", &::Engine::Bounds::center);
        fields.Add("extents", &::Engine::Bounds::extents);
    });
    registry.Class<Color>("Engine.Color", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("r", &Color::r);
        fields.Add("g", &Color::g);
        fields.Add("b", &Color::b);
        fields.Add("a", &Color::a);
    });
    // The mask remains a record with one field, value, and is not reduced to a bare number.
    registry.Class<LayerMask>("Engine.LayerMask", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("value", &LayerMask::value);
    });
    registry.Class<Keyframe>("Engine.Keyframe", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("time", &Keyframe::time);
        fields.Add("value", &Keyframe::value);
        fields.Add("inTangent", &Keyframe::inTangent);
        fields.Add("outTangent", &Keyframe::outTangent);
    });
    // Only the keys are listed for a curve; each of them is a Keyframe, described just above.
    registry.Class<AnimationCurve>("Engine.AnimationCurve", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("keys", &AnimationCurve::keys);
    });
    // The colour is a nested record with its own r, g, b and a, beside the key's time.
    registry.Class<GradientColorKey>("Engine.GradientColorKey", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("color", &GradientColorKey::color);
        fields.Add("time", &GradientColorKey::time);
    });
    registry.Class<GradientAlphaKey>("Engine.GradientAlphaKey", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("alpha", &GradientAlphaKey::alpha);
        fields.Add("time", &GradientAlphaKey::time);
    });
    // Colour and alpha keys are two separate lists, each key with its own time, so the lists need
    // not match in length or position.
    registry.Class<Gradient>("Engine.Gradient", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("colorKeys", &Gradient::colorKeys);
        fields.Add("alphaKeys", &Gradient::alphaKeys);
    });
    registry.Class<RectOffset>("Engine.RectOffset", EngineAssemblyName).Fields([](auto& fields) {
        fields.Add("left", &RectOffset::left);
        fields.Add("right", &RectOffset::right);
        fields.Add("top", &RectOffset::top);
        fields.Add("bottom", &RectOffset::bottom);
    });
}

void RegisterEngineTypes(Reflection::TypeRegistry& registry) {
    RegisterEngineSerializedTypes(registry);
    // The list of required services is empty; the logger configurator appears only in the
    // initialize-after mark. It is given by its full name as text, so a renamed service has to be
    // changed here by hand.
    registry.Class<FrameHostService>("Halvoran.Engine.FrameHostService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<IFrameHostService>()
        .Mark<Initialization::RequiredServicesAttribute>()
        .Mark<Initialization::InitializeAfterServicesAttribute>(
            std::vector<std::string>{"Halvoran.Logging.ILoggerConfiguratorService"});
}

}  // namespace Halvoran::Engine
