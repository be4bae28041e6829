#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace App {

// Drives the game's message dialog as a player would once the main state has settled: a
// key-based dialog that scales in and whose second button is pressed, held and released at its
// place on the screen (through the pointer's hit test), then a second dialog closed with the back
// key. Notes the scales, the click sound and what each dialog reported. Describe before the
// framework shuts down.
class DialogReport {
public:
    void Attach();
    std::vector<std::string> Describe() const;

private:
    enum class Stage { WaitForMenu, PressButton, HoldButton, AwaitPress, OpenSecond, PressBack, AwaitBack, Done };

    void Step();
    bool Settled() const;
    bool OpenKeyBased();
    bool PressSecondButton();
    void ReleaseSecondButton();
    // While the key-based dialog opens and its button is released: the scales seen.
    void WatchScales();
    bool OpenSecond();
    void Finish();

    Stage stage_ = Stage::WaitForMenu;
    int settledFrames_ = 0;
    int stageFrames_ = 0;
    std::string dialogKey_;
    std::optional<std::int32_t> pressed_;
    std::optional<std::int32_t> backReported_;
    std::vector<std::string> lines_;
    // The dialog's panel as its transition scales it, and the pressed button's scaled transform.
    Engine::Ref<Engine::Transform> panel_;
    Engine::Ref<Engine::Transform> buttonScale_;
    glm::vec2 pressedAt_{0.0F};
    float smallestPanelScale_ = 1.0F;
    float largestButtonScale_ = 0.0F;
    float lastButtonScale_ = 0.0F;
    // The click sources playing before the release, so the release's own click can be told apart.
    std::vector<const void*> clicksBefore_;
    std::optional<std::string> clickPlayed_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace App
