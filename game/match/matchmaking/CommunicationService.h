#pragma once

#include <functional>
#include <memory>

#include "framework/services/CoreService.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Game {

struct GameplayPlayersStartData;
class OpponentDrawWindow;

// What the match starters and the matchmaking screen tell each other between the found
// opponent and the match loading: the starters report the established connection, the screen
// the end of its countdown, the cancel handler a confirmed cancel. It keeps the start data of
// the coming match and, while the matchmaking screen is registered, locks its cancel and has it
// present the opponent. Main thread only.
class CommunicationService : public Halvoran::CoreService {
public:
    // Asked for at each use: the starters register the start data in the project's container,
    // and the matchmaking screen is looked for in the window service.
    struct Environment {
        // None: no start data is found.
        std::function<Dalvo::IDIContainer*()> projectContainer;
        // None: no matchmaking screen is registered.
        std::function<std::shared_ptr<Halvoran::UI::IUIService>()> uiService;
    };

    explicit CommunicationService(Environment environment);
    ~CommunicationService() override;

    // The flags all start false.
    bool isOpponentAvatarLoaded = false;
    // The matchmaking screen's countdown has ended.
    bool uiAllowEnterGame = false;
    bool disconnectedDuringMatchmaking = false;
    bool disconnectedPlayerDuringMatchmaking = false;
    bool disconnectedOpponentDuringMatchmaking = false;

    // The start data of the last established match, until the next one; none before.
    const std::shared_ptr<Game::GameplayPlayersStartData>& GameplayPlayersStartData() const { return startData_; }

    // The starter has filled the opponent's match data: takes the registered start data, clears
    // the flags, locks the screen's cancel and has it present the opponent.
    void OnConnectionEstablished();
    void SetOpponentAvatar();
    // The screen's countdown has run out: the match may be entered unless the connection was
    // lost meanwhile.
    void TryEnterGameUI();
    void ClearDisconnectionFlags();
    // The search was cancelled: the service runs no waits of its own, so nothing is left to stop.
    void OnMatchmakingCancelSuccess() {}

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    std::shared_ptr<OpponentDrawWindow> RegisteredWindow() const;

    Environment environment_;
    std::shared_ptr<Game::GameplayPlayersStartData> startData_;
};

}  // namespace Game
