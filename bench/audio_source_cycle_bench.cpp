// What pooling engine sources saves once play-to-end cycles reach a steady state: a 2D source
// taken from the pool, given its clip, played until the simulated mixer has ended it and given
// back, beside making a holder object and a source for every sound and destroying them after.
// The counter "engine_sources_per_cycle" reports the engine sources created per cycle: 0 for the
// pool in steady state.

#include <benchmark/benchmark.h>

#include "audio/sources/AudioSourceObjectPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"

namespace {

// Three frames of the loop's default 1/60 s.
constexpr int ClipSamples = 1500;
constexpr int ClipRate = 30000;

void PlayUntilEnd(Engine::AudioSource& source, const Engine::Ref<Engine::AudioClip>& clip) {
    source.SetClip(clip);
    source.Play();
    while (source.IsPlaying()) Engine::PlayerLoop::RunFrame();
}

void CreateSourceEachTime(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    auto clip = Engine::AudioClip::Create("click", ClipSamples, 1, ClipRate);
    const auto createdBefore = Engine::AudioSource::CreatedCount();
    for (auto _ : state) {
        auto holder = Engine::GameObject::Create("click");
        auto source = holder->AddComponent<Engine::AudioSource>();
        PlayUntilEnd(*source, clip);
        Engine::Object::Destroy(holder);
    }
    Engine::PlayerLoop::RunFrame();
    state.counters["engine_sources_per_cycle"] = benchmark::Counter(
        static_cast<double>(Engine::AudioSource::CreatedCount() - createdBefore) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    Engine::PlayerLoop::Reset();
}

void TakeSourceFromPool(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    auto clip = Engine::AudioClip::Create("click", ClipSamples, 1, ClipRate);
    Halvoran::Audio::AudioSourceObjectPool pool;
    pool.Populate(5);
    const auto createdBefore = Engine::AudioSource::CreatedCount();
    for (auto _ : state) {
        auto source = pool.Get();
        PlayUntilEnd(*source, clip);
        source->SetClip(nullptr);
        pool.Release(source);
    }
    state.counters["engine_sources_per_cycle"] = benchmark::Counter(
        static_cast<double>(Engine::AudioSource::CreatedCount() - createdBefore) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    pool.Clear();
    Engine::PlayerLoop::Reset();
}

BENCHMARK(CreateSourceEachTime);
BENCHMARK(TakeSourceFromPool);

}  // namespace

BENCHMARK_MAIN();
