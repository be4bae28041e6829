#include "game/flow/StartableState.h"

#include "framework/Core.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "game/flow/StateLoadedEvent.h"

namespace Game {

void StartableState::OnEntered(std::shared_ptr<Halvoran::States::State> previousState) {
    State::OnEntered(std::move(previousState));
    auto event = std::make_shared<StateLoadedEvent>();
    event->Identifier = Identifier();
    EventBusSingleton<ProjectEventBus>::Instance().Post(std::move(event));
}

bool StartableState::IsLoadingWindowFocused() {
    auto ui = Core::GetService<Halvoran::UI::IUIService>();
    if (!ui) return false;
    return std::dynamic_pointer_cast<Halvoran::UI::ILoadingWindow>(ui->GetCurrentFocusedWindow()) != nullptr;
}

}  // namespace Game
