// The two match transitions as the project runs them: the start recipe from the request to the
// match's GameStartedEvent, and the end recipe from the request to the loader's end, each pass
// being one frame of the transitions' handlers, the loader queue's systems and the engine. The
// background scenes and the match objects are stood in (as in the recipes' tests), so what is
// timed is the recipes' own steps: the match cascade made from its template, its configuration,
// windows and tear-down. "frames" is the passes a recipe took; the time columns are per recipe.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/flow/TransitionsTestSupport.h"
#include "game/framework/PassJournal.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/framework/loader/LoaderQueueSystems.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "support/LogCapture.h"

namespace {

// Far above what a recipe takes; only bounds a recipe that hangs.
constexpr int FrameCap = 1000;

class RecipeRig {
public:
    RecipeRig() {
        Engine::Resources::SetRootFolder(HALVORAN_SOURCE_DIR "/resources");
        context.OpenContext();
        // The shipped modes, which the configuration step reads the round rules from.
        gameModes = std::make_shared<Game::GameModesConfigProviderService>(
            Game::GameModesConfigProviderService::Environment{.config = GameTests::ShippedConfig()});
        gameModes->Initialize();
        context.container->Register(gameModes);
        context.StartSystems();
        // The context made and registered the queue the handlers fill: the queue's systems run
        // that one rather than making their own.
        loader = std::make_unique<Dalvo::LoaderQueueSystems>(context.bus, context.container);
        for (const auto& system : loader->InitializeSystems)
            if (!dynamic_cast<Dalvo::InitializeLoaderQueueSystem*>(system.get())) system->Initialize();
        context.bus->Register<Game::GameStartedEvent>(Dalvo::ListenerKey{this, "bench"},
                                                      [this](const auto&) { ++started; });
        context.bus->Register<Dalvo::LoaderFinishedEvent>(Dalvo::ListenerKey{this, "bench"},
                                                          [this](const auto&) { ++finished; });
    }
    ~RecipeRig() {
        context.bus->Unregister<Game::GameStartedEvent>(Dalvo::ListenerKey{this, "bench"});
        context.bus->Unregister<Dalvo::LoaderFinishedEvent>(Dalvo::ListenerKey{this, "bench"});
        loader.reset();
        context.Close();
        gameModes->Deinitialize();
    }
    RecipeRig(const RecipeRig&) = delete;
    RecipeRig& operator=(const RecipeRig&) = delete;

    // Frames until the condition holds.
    int RunUntil(const std::function<bool()>& done) {
        // The recipes' error lines about what this context leaves out (the match's windows)
        // would pile up over the iterations.
        log.Clear();
        int frames = 0;
        while (!done() && frames < FrameCap) {
            context.Pass();
            FrameworkTests::RunPass(*loader);
            Engine::PlayerLoop::RunFrame();
            ++frames;
        }
        return frames;
    }

    int StartMatch() {
        const int before = started;
        context.Start();
        return RunUntil([&] { return started > before; });
    }
    int EndMatch() {
        const int before = finished;
        context.bus->Fire<Game::EndGameRequestEvent>();
        const int frames = RunUntil([&] { return finished > before && !context.loaderQueue->IsStarted(); });
        context.bus->GetCollector().ClearAll();
        return frames;
    }

    TestSupport::LogCapture log;
    std::shared_ptr<Game::GameModesConfigProviderService> gameModes;
    FlowTests::TransitionsContext context;
    std::unique_ptr<Dalvo::LoaderQueueSystems> loader;
    int started = 0;
    int finished = 0;
};

// The start recipe; the end recipe that brings the app back for the next one is not timed.
void StartRecipe(benchmark::State& state) {
    RecipeRig rig;
    int frames = 0;
    for (auto _ : state) {
        frames = rig.StartMatch();
        state.PauseTiming();
        rig.EndMatch();
        state.ResumeTiming();
    }
    if (frames >= FrameCap) state.SkipWithError("the start recipe never reached the match");
    state.counters["frames"] = frames;
}
BENCHMARK(StartRecipe)->Unit(benchmark::kMicrosecond);

// The end recipe; the start recipe that puts the app in a match is not timed.
void EndRecipe(benchmark::State& state) {
    RecipeRig rig;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.StartMatch();
        state.ResumeTiming();
        frames = rig.EndMatch();
    }
    if (frames >= FrameCap) state.SkipWithError("the end recipe never finished");
    state.counters["frames"] = frames;
}
BENCHMARK(EndRecipe)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
