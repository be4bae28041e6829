#pragma once

namespace Game {

// The application's internet flag as the opponent reads it each frame; the application's main
// state provides it from above the match. Without one in the match's context the opponent
// counts as connected.
class IInternetConnectionSource {
public:
    virtual ~IInternetConnectionSource() = default;
    virtual bool IsConnectedToInternet() const = 0;
};

}  // namespace Game
