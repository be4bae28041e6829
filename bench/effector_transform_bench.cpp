// One object moved by three transform effectors (a slide, a shake and a relative scale) writing
// their offsets into its transformations controller, which composes them with the rest values,
// against the same position, rotation and scale computed by hand and written straight into the
// transform. The ratio is what composing through the controller costs per write; both count
// their allocations per write, which must stay at none once the offsets are in place.

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "AllocationCounter.h"
#include "RatioReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Transform.h"
#include "ui/effects/ScaleEffector.h"
#include "ui/effects/ShakeEffector.h"
#include "ui/effects/SlideEffector.h"
#include "ui/effects/TransformationsController.h"

namespace {

using Halvoran::Effects::Internal::TransformationsController;

// Offsets that change with every write, as a running effect's do.
struct Offsets {
    float step = 0.0F;
    glm::vec3 slide() const { return {step, 0.0F, 0.0F}; }
    glm::vec3 shake() const { return {0.5F * step, -0.25F * step, 0.0F}; }
    glm::quat shakeTurn() const { return glm::angleAxis(0.01F * step, glm::vec3(0.0F, 0.0F, 1.0F)); }
    glm::vec3 scale() const { return glm::vec3(1.0F + 0.001F * step); }
    void Advance() { step = step > 100.0F ? 0.0F : step + 0.5F; }
};

const glm::vec3 RestPosition{10.0F, 20.0F, 0.0F};
const glm::quat RestRotation = glm::angleAxis(0.3F, glm::vec3(0.0F, 1.0F, 0.0F));
const glm::vec3 RestScale{2.0F};

Engine::Ref<Engine::GameObject> MakeObject() {
    auto object = Engine::GameObject::Create("Animated");
    object->GetTransform().SetLocalPosition(RestPosition);
    object->GetTransform().SetLocalRotation(RestRotation);
    object->GetTransform().SetLocalScale(RestScale);
    return object;
}

void ThroughTheController(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    auto object = MakeObject();
    auto slide = object->AddComponent<Halvoran::Effects::SlideEffector>();
    auto shake = object->AddComponent<Halvoran::Effects::ShakeEffector>();
    auto scale = object->AddComponent<Halvoran::Effects::ScaleEffector>();
    TransformationsController& controller = slide->Transform();
    shake->Transform();
    scale->Transform();
    Offsets offsets;
    BenchSupport::MeasureSteadyState(state, "allocs/write", [&] {
        offsets.Advance();
        controller.UpdatePosition(slide->TransformationId(), offsets.slide());
        controller.UpdatePosition(shake->TransformationId(), offsets.shake());
        controller.UpdateRotation(shake->TransformationId(), offsets.shakeTurn());
        controller.UpdateRelativeScale(scale->TransformationId(), offsets.scale());
        controller.ApplyTransform();
    });
    benchmark::DoNotOptimize(object->GetTransform().LocalPosition());
    Engine::PlayerLoop::Reset();
}

void WrittenDirectly(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    auto object = MakeObject();
    Engine::Transform& transform = object->GetTransform();
    Offsets offsets;
    BenchSupport::MeasureSteadyState(state, "allocs/write", [&] {
        offsets.Advance();
        transform.SetLocalPosition(RestPosition + offsets.slide() + offsets.shake());
        transform.SetLocalScale(RestScale * offsets.scale());
        transform.SetLocalRotation(RestRotation * offsets.shakeTurn());
    });
    benchmark::DoNotOptimize(transform.LocalPosition());
    Engine::PlayerLoop::Reset();
}

}  // namespace

BENCHMARK(WrittenDirectly)->Name("EffectorTransform/WrittenDirectlyBaseline");
BENCHMARK(ThroughTheController)->Name("EffectorTransform/ThreeEffectorsApplyTransform");

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(
        argc, argv, {{"EffectorTransform/ThreeEffectorsApplyTransform", "EffectorTransform/WrittenDirectlyBaseline"}});
}
