// What a template pool saves: handing out and taking back a copy of a small widget tree, beside
// making the copy anew and destroying it each time (the frame ends in both, so the destruction
// is carried out), and routines stepped by the frame host beside the same frames without them.

#include <benchmark/benchmark.h>

#include "framework/framehost/FrameHostService.h"
#include "framework/pools/TemplateObjectPool.h"
#include "framework/routines/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Transform.h"

namespace {

Engine::Ref<Engine::GameObject> MakeWidget() {
    auto widget = Engine::GameObject::Create("Cell");
    for (const char* part : {"Icon", "Label", "Badge", "Frame"}) {
        auto child = Engine::GameObject::Create(part);
        child->GetTransform().SetParent(&widget->GetTransform(), false);
    }
    return widget;
}

void InstantiateEachTime(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    auto widget = MakeWidget();
    for (auto _ : state) {
        auto copy = Engine::Instantiate(*widget);
        Engine::Object::Destroy(copy);
        Engine::PlayerLoop::RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
    Engine::PlayerLoop::Reset();
}

void TakeFromPool(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    auto widget = MakeWidget();
    Halvoran::TemplateObjectPool<> pool(widget, false);
    pool.Populate(1);
    for (auto _ : state) {
        auto copy = pool.Get();
        pool.Release(copy);
        Engine::PlayerLoop::RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
    Engine::PlayerLoop::Reset();
}

Halvoran::Routine Forever() {
    while (true) co_await Halvoran::NextFrame{};
}

void FramesWithRoutines(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    auto host = std::make_shared<Halvoran::Engine::FrameHostService>();
    host->Initialize();
    for (int64_t i = 0; i < state.range(0); ++i) host->StartRoutine(Forever());
    for (auto _ : state) Engine::PlayerLoop::RunFrame();
    state.SetItemsProcessed(state.iterations());
    state.counters["routines"] = static_cast<double>(state.range(0));
    host.reset();
    Engine::PlayerLoop::Reset();
}

}  // namespace

BENCHMARK(InstantiateEachTime)->Name("Widget/InstantiateAndDestroy");
BENCHMARK(TakeFromPool)->Name("Widget/PoolGetAndRelease");
BENCHMARK(FramesWithRoutines)->Name("FrameHost/NoRoutinesBaseline")->Arg(0);
BENCHMARK(FramesWithRoutines)->Name("FrameHost/Routines")->Arg(1000);

BENCHMARK_MAIN();
