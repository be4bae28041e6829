#include "framework/activity/ActivitySubstate.h"

#include <string>

#include "framework/Core.h"
#include "framework/activity/IActivityService.h"
#include "framework/logging/Log.h"

namespace Halvoran {

namespace {

IActivityService::Callback Translate(ActivitySubstate::Callback success, ActivitySubstate::Callback cancel) {
    return [success = std::move(success), cancel = std::move(cancel)](bool result) {
        const auto& chosen = result ? success : cancel;
        if (chosen) chosen();
    };
}

}  // namespace

void ActivitySubstate::BecameActive(std::shared_ptr<States::State> previousActiveState) {
    Log::InfoFormat("ActivitySubstate became active over '{0}'",
                    previousActiveState ? previousActiveState->Identifier() : std::string());
    SubState::BecameActive(std::move(previousActiveState));
}

void ActivitySubstate::ProcessBackRequest() { Log::Info("ActivitySubstate blocking back requests during activity"); }

void ActivitySubstate::Enter(bool withTransition, Callback success, Callback cancel) {
    if (auto service = ::Core::GetService<IActivityService>())
        service->Enter(withTransition, Translate(std::move(success), std::move(cancel)));
}

void ActivitySubstate::Exit(bool withTransition, Callback success, Callback cancel) {
    if (auto service = ::Core::GetService<IActivityService>())
        service->Exit(withTransition, Translate(std::move(success), std::move(cancel)));
}

}  // namespace Halvoran
