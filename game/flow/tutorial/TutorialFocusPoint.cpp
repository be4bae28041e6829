/*
 * Keeps one control's entry in the shared holder from Awake to OnDestroy and fires its changes on
 * the project bus. The holder and the bus are looked up again at each use, and a step whose lookup
 * gives null goes no further.
 */
#include "game/flow/tutorial/TutorialFocusPoint.h"

#include <memory>

#include "game/data/events/ProjectEvents.h"
#include "game/flow/tutorial/TutorialFocusPointsHolder.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"

namespace Game {

namespace {

std::shared_ptr<TutorialFocusPointsHolder> Holder() {
    auto* container = Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance();
    return container ? container->GetReference<TutorialFocusPointsHolder>() : nullptr;
}

Dalvo::IEventBus* ProjectBus() { return Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance(); }

}  // namespace

void TutorialFocusPoint::Awake() {
    const auto holder = Holder();
    if (!holder) return;
    // Assignment replaces an entry already under this key, so of two points sharing a key the
    // later one to awake is listed.
    holder->tutorialPoints[pointKey] = ::Engine::Ref<TutorialFocusPoint>::From(this);
    registeredKey_ = pointKey;
    registered_ = true;
}

void TutorialFocusPoint::OnDestroy() {
    // False when Awake found no holder: this point then has no entry to take out.
    if (!registered_) return;
    registered_ = false;
    const auto holder = Holder();
    if (!holder) return;
    // Another point that took the key since keeps it.
    const auto found = holder->tutorialPoints.find(registeredKey_);
    if (found != holder->tutorialPoints.end() && found->second.Get() == this) holder->tutorialPoints.erase(found);
}

void TutorialFocusPoint::OnEnable() { FireRefresh(); }

void TutorialFocusPoint::OnDisable() { FireRefresh(); }

void TutorialFocusPoint::OnPointerClick(::Engine::UI::PointerEventData&) {
    if (auto* bus = ProjectBus()) bus->Fire(std::make_shared<TutorialFocusPointPressedEvent>(pointKey));
}

void TutorialFocusPoint::FireRefresh() const {
    if (auto* bus = ProjectBus()) bus->Fire<MenuTutorialRefreshFocusPointEvent>();
}

}  // namespace Game
