#include "app/GameStart.h"

#include "app/MainStateWait.h"
#include "app/ProgramSetUp.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/config/ConfigTools.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"

namespace App {

GameStart::GameStart(std::optional<std::string> patchText)
    : session_(std::make_unique<RunSession>(std::move(patchText))) {
    session_->Attach();
}

// The current session goes first: it may still follow the services of the failed ones.
GameStart::~GameStart() { session_.reset(); }

std::string GameStart::WhatFailed() const {
    const FrameworkReport& framework = session_->Framework().Report();
    if (!framework.initialized) return "the framework was still starting";
    if (!*framework.initialized) return "the framework's start failed";
    if (!session_->StateMachine().EnteredAnyState()) return "no game state was entered";
    return "the game did not reach its main state";
}

// Once is enough: the shipped configuration is what a second start has.
bool GameStart::PatchMayHaveBrokenIt() const {
    return failed_.empty() && session_->StoredPatchInForce() && !MainStateIsUp();
}

bool GameStart::StartAgainWhenThePatchBrokeIt() {
    if (!PatchMayHaveBrokenIt()) return false;
    const std::string line = Halvoran::Text::FormatWith(
        "Start-up with the stored configuration patch {0} failed ({1}); the patch is dropped with its counter-patch "
        "and the game starts again on the shipped configuration",
        session_->Configuration().storedPatchId, WhatFailed());

    session_->Framework().ShutDown();
    Engine::PlayerLoop::Shutdown();
    // Before anything reads the configuration again: the next start must not find the patch.
    Halvoran::Config::ConfigTools::DiscardStoredPatchAfterFailedStart();
    Halvoran::Config::ConfigTools::ResetConfigCache();
    Engine::PlayerLoop::Reset();
    Core::ResetForNextStart();

    auto next = std::make_unique<RunSession>(session_->Counter());
    failed_.push_back(std::move(session_));
    session_ = std::move(next);
    PrepareStart();
    session_->Attach();
    Engine::Console::WriteLine(line);
    return true;
}

}  // namespace App
