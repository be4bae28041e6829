#pragma once

#include "backend/userdata/PlayerProfileRecords.h"

namespace Game {

// What a ranking row asks of the window that shows another player's profile. The settings
// window lives in the lobby's screens above this folder; the row finds it by key and talks to it
// through this contract. A key with no window behind it costs a warning line, nothing else.
namespace PlayerProfileWindowKeys {
inline constexpr const char* Settings = "SettingsWindow";
}  // namespace PlayerProfileWindowKeys

class IPlayerProfileWindow {
public:
    virtual ~IPlayerProfileWindow() = default;
    // The profile tab with that profile; ownProfile for the local player's (editable avatar and
    // name), scrollToTop to start at its top.
    virtual void ShowProfileView(const Halvoran::GameBackend::PlayerProfileFullData& profile, bool ownProfile,
                                 bool scrollToTop, bool openLineup) = 0;
};

}  // namespace Game
