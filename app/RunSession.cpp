/*
 * Registers a run's start-up hooks and watchers in one fixed order. The hooks only capture this
 * here and do their work when their start-up phase is reached.
 */
#include "app/RunSession.h"

#include "game/flow/FlowScenes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

namespace App {

void RunSession::Attach() {
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::BeforeSceneLoad,
                                       [this] { configuration_ = LoadConfiguration(patchText_); });
    // A session made from an earlier counter skips this hook, so a run that is started again is
    // counted once.
    if (!counted_)
        Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::BeforeSceneLoad, [this] { runCounter_.CountThisRun(); });
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        Engine::GameObject::Create("RunProbe")->AddComponent<RunProbe>(probeCounts_);
    });
    // The scenes of the game's states, after anything registered before them.
    Game::FlowScenes::Register();
    framework_.Attach();
    stateMachine_.Attach();
    cloudData_.Attach();
}

}  // namespace App
