#include "app/BootTutorial.h"

#include "app/MatchStarter.h"

#include <utility>

#include "framework/Core.h"
#include "game/data/services/TutorialProgressionService.h"
#include "platform/engine/PlayerLoop.h"

namespace App {

BootTutorial* BootTutorial::current_ = nullptr;

BootTutorial::BootTutorial(MatchRun::Options options) : options_(std::move(options)) {
    options_.match.adopt = true;
    options_.match.mode = Game::GameModeNames::Tutorial;
    options_.throws = 0;
    options_.matches = 1;
    current_ = this;
}

BootTutorial::~BootTutorial() {
    if (current_ == this) current_ = nullptr;
}

void BootTutorial::Attach() {
    // Before the runs' own hooks, so that a run sees the tutorial going in the frame it starts.
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::BeforeUpdate, [this] { Step(); }, -2);
}

bool BootTutorial::Busy() { return current_ && current_->run_ && !current_->played_; }

bool BootTutorial::Started() { return current_ && current_->run_; }

int BootTutorial::BusyFrames() { return current_ ? current_->busyFrames_ : 0; }

bool BootTutorial::Succeeded() const { return !run_ || run_->Succeeded(); }

void BootTutorial::Step() {
    if (played_) return;
    if (!run_) {
        // A start that reaches the lobby has no tutorial to play; a later tutorial match is
        // started from the lobby, by a run of its own.
        if (MatchStarter::GameIsReady()) {
            played_ = true;
            return;
        }
        const auto tutorial = Core::GetService<Services::TutorialProgressionService>();
        if (!tutorial || !tutorial->IsGameTutorialInProgress()) return;
        run_ = std::make_unique<MatchRun>(options_);
        run_->Attach();
        return;
    }
    if (run_->Finished() || ++busyFrames_ > MaxFrames) played_ = true;
}

}  // namespace App
