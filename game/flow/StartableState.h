#pragma once

#include <functional>
#include <memory>

#include "framework/states/State.h"

namespace Dalvo {
class IEventBus;
}

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Game {

// Base of the game's application states: entering one makes sure the project cascade exists,
// then announces the state on the project bus (StateLoadedEvent), which is what the game's
// systems wait for before they start their work.
class StartableState : public Halvoran::States::State {
public:
    // What the state uses outside itself, each asked for when used; the registration takes them
    // from Core and the project cascade (StateEnvironments.h).
    struct Environment {
        // None while there is no window service.
        std::function<std::shared_ptr<Halvoran::UI::IUIService>()> uiService;
        // The project bus, asked for once the cascade exists; none: the announcement reaches
        // nobody.
        std::function<Dalvo::IEventBus*()> projectBus;
    };

    void OnEntered(std::shared_ptr<Halvoran::States::State> previousState) override;

protected:
    explicit StartableState(Environment environment);

    std::shared_ptr<Halvoran::UI::IUIService> UI() const;

    // Builds and initializes the project cascade from its template when none runs yet, then
    // fires StateLoadedEvent with this state's identifier.
    void StartRoutine();

    // The loading screen must stay up while it has the focus: the back key would otherwise hide
    // it and show a half-loaded screen below.
    bool IsLoadingWindowFocused() const;

private:
    Environment environment_;
};

}  // namespace Game
