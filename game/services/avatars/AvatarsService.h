#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/CoreService.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "platform/ui/SpriteReference.h"

namespace Game {

// Turns avatar ids into pictures for every screen that shows a player, and gives the computer
// opponent an avatar of its gender. The player's own chosen and owned avatars (player data and
// the profile push) join it with the avatar screens. Main thread only (random draws use the
// engine's one generator).
class AvatarsService : public Halvoran::CoreService {
public:
    // Its partner, as the registration takes it from Core when the service is made.
    struct Environment {
        // None: an empty catalogue, so no id has a picture.
        std::shared_ptr<AvatarsConfigProviderService> configProvider;
    };

    explicit AvatarsService(Environment environment) : environment_(std::move(environment)) {}

    // The id is clamped into [0, count of available avatars - 1] first, so a stranger's id past
    // the list shows the last one; none when no available entry carries the clamped id (an empty
    // catalogue, or a gap in the ids).
    ::Engine::UI::SpriteReference GetAvatarSprite(int avatarId) const;
    // Other players' ids come as text from backend records: decimal text goes to the integer
    // form, anything else (empty, "x", "12a", out of int range) has no picture.
    ::Engine::UI::SpriteReference GetAvatarSprite(std::string_view avatarId) const;

    // A uniformly random female entry, or male entry other than id 0 (the neutral default is
    // never the computer's face), as decimal text; "0" when there is none.
    std::string GetRandomAvatarIdByGender(bool isFemale) const;
    // The same draw, its picture; none when there is no candidate.
    ::Engine::UI::SpriteReference GetRandomAvatarByGender(bool isFemale) const;

    // The text as a decimal int; none for anything else.
    static std::optional<int> ParseAvatarId(std::string_view avatarId);

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    std::optional<AvatarItem> DrawByGender(bool isFemale) const;

    Environment environment_;
};

}  // namespace Game
