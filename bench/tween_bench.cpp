// One frame with 1,000 running tweens beside a frame hook that moves the same 1,000 transforms
// with the same eased back-and-forth lerps written by hand, so the ratio shows what the tween
// engine's bookkeeping costs over the arithmetic itself. Both count their allocations per frame,
// which for running tweens must stay at none.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "AllocationCounter.h"
#include "RatioReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int Count = 1000;
constexpr float Duration = 1.5f;

std::vector<Engine::Ref<Engine::Transform>> MakeTransforms() {
    std::vector<Engine::Ref<Engine::Transform>> transforms;
    transforms.reserve(Count);
    for (int i = 0; i < Count; ++i)
        transforms.push_back(Engine::Ref<Engine::Transform>::From(&Engine::GameObject::Create("Moved")->GetTransform()));
    return transforms;
}

glm::vec3 EndOf(int i) { return {static_cast<float>(i), 10.0f, -5.0f}; }

void Tweens(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    const auto transforms = MakeTransforms();
    for (int i = 0; i < Count; ++i)
        Engine::Tweening::Move(transforms[i], EndOf(i), Duration, Engine::Space::Self)
            .SetEase(Engine::Tweening::Ease::OutQuad)
            .SetLoops(Engine::Tweening::EndlessLoops, Engine::Tweening::LoopType::Yoyo);
    BenchSupport::MeasureSteadyState(state, "allocs/frame", [] { Engine::PlayerLoop::RunFrame(); });
    state.counters["tweens"] = static_cast<double>(Engine::Tweening::ActiveCount());
    Engine::PlayerLoop::Reset();
}

// The same motion without the engine: start values, clocks and loops kept by hand.
void HandWrittenLerps(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    const auto transforms = MakeTransforms();
    std::vector<glm::vec3> starts;
    starts.reserve(Count);
    for (const auto& t : transforms) starts.push_back(t->LocalPosition());
    float elapsed = 0.0f;
    {
        const auto hook = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate, [&] {
            elapsed += Engine::Time::DeltaTime();
            const float loops = std::floor(elapsed / Duration);
            float progress = (elapsed - loops * Duration) / Duration;
            if (static_cast<long>(loops) % 2 == 1) progress = 1.0f - progress;
            const float eased = Engine::Tweening::EaseProgress(Engine::Tweening::Ease::OutQuad, progress);
            for (int i = 0; i < Count; ++i)
                transforms[i]->SetLocalPosition(starts[i] + (EndOf(i) - starts[i]) * eased);
        });
        BenchSupport::MeasureSteadyState(state, "allocs/frame", [] { Engine::PlayerLoop::RunFrame(); });
    }
    Engine::PlayerLoop::Reset();
}

}  // namespace

BENCHMARK(HandWrittenLerps)->Name("Tween/HandWrittenLerpsBaseline");
BENCHMARK(Tweens)->Name("Tween/RunningTweens");

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv, {{"Tween/RunningTweens", "Tween/HandWrittenLerpsBaseline"}});
}
