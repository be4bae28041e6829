#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/PlayerLoop.h"

namespace App {

// Drives the game's message dialog as a player would once the main state has settled: a
// key-based dialog whose second button is tapped at its place on the screen (through the
// pointer's hit test), then a second dialog closed with the back key. Notes what each dialog
// reported. Describe before the framework shuts down.
class DialogReport {
public:
    void Attach();
    std::vector<std::string> Describe() const;

private:
    enum class Stage { WaitForMenu, TapButton, AwaitPress, OpenSecond, PressBack, AwaitBack, Done };

    void Step();
    bool Settled() const;
    bool OpenKeyBased();
    bool TapSecondButton();
    bool OpenSecond();
    void Finish();

    Stage stage_ = Stage::WaitForMenu;
    int settledFrames_ = 0;
    int stageFrames_ = 0;
    std::string dialogKey_;
    std::optional<std::int32_t> pressed_;
    std::optional<std::int32_t> backReported_;
    std::vector<std::string> lines_;
    Engine::HookId hook_;
};

}  // namespace App
