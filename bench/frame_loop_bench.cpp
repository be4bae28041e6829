// The frame loop's cost per frame with 1,000 idle components, beside the same loop with none,
// so the ratio shows what walking the running components costs.

#include <benchmark/benchmark.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

namespace {

// Takes part in every phase and does nothing: the loop's own cost per component.
class Idle : public Engine::Behaviour {
protected:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

void RunFrames(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    Engine::PlayerLoop::SetFrameTime(0.02);  // one fixed step a frame
    const auto components = state.range(0);
    for (int64_t i = 0; i < components; ++i) Engine::GameObject::Create("Idle")->AddComponent<Idle>();
    Engine::PlayerLoop::RunFrame();  // the Start calls are not part of the steady state

    for (auto _ : state) Engine::PlayerLoop::RunFrame();

    state.SetItemsProcessed(state.iterations());
    state.counters["components"] = static_cast<double>(components);
    Engine::PlayerLoop::Reset();
}

}  // namespace

BENCHMARK(RunFrames)->Name("FrameLoop/EmptyBaseline")->Arg(0);
BENCHMARK(RunFrames)->Name("FrameLoop/IdleComponents")->Arg(1000);

BENCHMARK_MAIN();
