#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

// The lobby's play button, the road into every ranked match, until the lobby's own window
// carries it: a press with enough season-pass tokens for the current venue starts the match;
// one short of them would offer to restore the tokens, and while that offer is not there the
// match starts without them. The match starts on the player's venue (the developer's forced
// one when set) as the accuracy tutorial when that is the next tutorial on venue 1, else as a
// search for an opponent. Takes what it reads from the global context at each press.
class LobbyPlayButton {
public:
    LobbyPlayButton(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* eventBus);

    // The button's press.
    void OnArenaSelectButton();
    // Starts the match without looking at the tokens.
    void PlayWithoutTokens();

private:
    void StartGame();

    Dalvo::IDIContainer* diContainer_;
    Dalvo::IEventBus* eventBus_;
};

}  // namespace Game
