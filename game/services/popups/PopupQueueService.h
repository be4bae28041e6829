#pragma once

#include "framework/services/CoreService.h"

namespace Game {

// The queue of the popups the menu shows on each arrival, one at a time. So far it holds only
// the block the matchmaking screen sets while a search runs: the queue's next look for a popup
// then shows nothing and spends the block.
class PopupQueueService : public Halvoran::CoreService {
public:
    bool BlockPopups() const { return blockPopups_; }
    void SetBlockPopups(bool value) { blockPopups_ = value; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    bool blockPopups_ = false;
};

}  // namespace Game
