#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunSession.h"

namespace App {

// The game's start for one run of the driver, made at most twice. A start that does not reach
// the main state while a stored configuration patch is in force may have been broken by that
// patch, and remote patches only come after a good start, so it would break every later one:
// such a start is torn down (the framework, the engine's loop and the facade), the patch is
// dropped with its counter-patch, one line says so, and the game starts again in the same
// process on the shipped configuration. The player never meets the failed start: the second
// start's output is the run's.
class GameStart {
public:
    explicit GameStart(std::optional<std::string> patchText);
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;
    ~GameStart();

    RunSession& Session() { return *session_; }

    // After a start's frames: the main state is not up, that start had a stored patch in force,
    // and it is the first start.
    bool PatchMayHaveBrokenIt() const;
    // When PatchMayHaveBrokenIt, the start is made again as above; true when it was (the caller
    // then attaches what follows the game afresh and runs its frames again). What followed the
    // failed start must have let go of the engine's frames before.
    bool StartAgainWhenThePatchBrokeIt();

private:
    std::string WhatFailed() const;

    std::unique_ptr<RunSession> session_;
    // The sessions of starts made again: the old facade's services may still call into them.
    std::vector<std::unique_ptr<RunSession>> failed_;
};

}  // namespace App
