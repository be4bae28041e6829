/*
 * Holds back the first possession of a skillshot run until the player continues. Show stores
 * everything the later step needs and arms a flag; OnContinuePressed, reached from the button or
 * the back key, uses up that flag, queues the possession and hides the window.
 */
#include "game/match/end/SkillshotInfoWindow.h"

#include <utility>

#include "backend/skillshot/ISkillshotService.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

void SkillshotInfoWindow::Show(std::shared_ptr<Halvoran::GameBackend::ISkillshotService> skillshotService,
                               Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext,
                               PlayerType whoThrowsFirst) {
    skillshotService_ = std::move(skillshotService);
    // The bus and the container are kept as plain pointers, so both must outlive the time the
    // window is open.
    eventBus_ = eventBus;
    diContainer_ = diContainer;
    diContext_ = diContext;
    whoThrowsFirst_ = whoThrowsFirst;
    waitingForContinue_ = true;
    if (skillshotService_) {
        const auto& config = skillshotService_->SkillshotConfig();
        view.SetPinPoints(config.normalPinPoints, config.premiumPinPoints);
    }
    BaseModalWindow::Show();
}

void SkillshotInfoWindow::OnContinuePressed() {
    // Button and back key share this path. Without the flag a second press while the window closes
    // would queue a second possession.
    if (!waitingForContinue_) return;
    waitingForContinue_ = false;
    // Marked on continuing and not in Show, so a window that was opened but never answered doesn't
    // count as seen.
    if (skillshotService_) skillshotService_->SetSkillshotInfoSeen(true);
    if (eventBus_)
        PushMatchCommand<GameRequestNextPossessionCommand>(eventBus_, diContainer_, diContext_, whoThrowsFirst_);
    BaseModalWindow::Hide();
}

void SkillshotInfoWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    if (view.continueButton)
        continueClick_ = SubscribeNamedButton(*view.continueButton, view.continueButton->Name(), [this] { OnContinuePressed(); });
}

void SkillshotInfoWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    continueClick_.Reset();
}

}  // namespace Game
