#include "game/simulation/effects/AccuracyObjectHideController.h"

#include <exception>
#include <memory>

#include "framework/logging/Log.h"
#include "game/framework/injection/DIContainer.h"

namespace Game {

void AccuracyObjectHideController::Awake() {
    auto* container = Dalvo::ProjectDIContainer::Instance();
    // A scene shown without the project (a tool, a test of the scene alone) has no container.
    if (!container) return;
    container->Unregister<AccuracyObjectHideController>();
    container->Register(std::static_pointer_cast<AccuracyObjectHideController>(shared_from_this()));
}

void AccuracyObjectHideController::OnDestroy() {
    try {
        auto* container = Dalvo::ProjectDIContainer::Instance();
        if (!container) return;
        // A newer arena's controller may have taken the registration: it stays reachable.
        container->UnregisterIfRegistered(this);
    } catch (const std::exception& error) {
        Halvoran::Log::Error(error.what());
    }
}

void AccuracyObjectHideController::HideAllInstantly() {
    for (const auto& renderer : objetsToHide)
        if (renderer) renderer->SetEnabled(false);
}

void AccuracyObjectHideController::ShowAllInstantly() {
    for (const auto& renderer : objetsToHide)
        if (renderer) renderer->SetEnabled(true);
}

}  // namespace Game
