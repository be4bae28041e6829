/*
 * Asks the state machine for the main state and reads the outcome back from the machine, keeping
 * no flag of its own. PerformStep only requests the switch; IsReady and GetProgress look at the
 * active state anew at each call, so the step counts as done whenever main is active, whoever
 * switched to it.
 */
#include "game/flow/LoadMainStateLoaderCommand.h"

#include "framework/logging/Log.h"
#include "game/flow/MainState.h"

namespace Game {

namespace {

bool IsMainActive(const Halvoran::States::IStateService& states) {
    const auto& active = states.Active();
    return active && active->Identifier() == MainState::StateIdentifier;
}

}  // namespace

LoadMainStateLoaderCommand::LoadMainStateLoaderCommand(Dalvo::IEventBus* bus,
                                                       std::shared_ptr<Halvoran::States::IStateService> states)
    : LoaderStep(bus), states_(std::move(states)) {}

void LoadMainStateLoaderCommand::PerformStep() {
    const auto& states = states_;
    if (!states) {
        // Without a state machine the step could never become ready; say so instead of hanging
        // the loading silently.
        Halvoran::Log::Error("LoadMainStateLoaderCommand: no state service is installed, the main state can't be entered.");
        return;
    }
    // With main already active no switch is requested, and IsReady holds at once.
    if (!IsMainActive(*states)) states->SwitchState<MainState>();
}

bool LoadMainStateLoaderCommand::IsReady() {
    const auto& states = states_;
    return states && IsMainActive(*states);
}

float LoadMainStateLoaderCommand::GetProgress() {
    const auto& states = states_;
    if (!states) return 0;
    return IsMainActive(*states) ? 1.0f : states->Progress();
}

}  // namespace Game
