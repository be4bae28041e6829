/*
 * Builds the picture references and the available list of the avatar catalogue, and checks that
 * its ids can serve as positions in that list.
 */
#include "game/services/avatars/AvatarsConfig.h"

#include <cstddef>

#include "base/text/Format.h"
#include "framework/config/ConfigProblems.h"

namespace Game {

::Engine::UI::SpriteReference AvatarItem::GetSprite() const {
    if (FilePath.empty()) return {};
    return {.name = FilePath, .size = {AvatarsConfig::PictureSize, AvatarsConfig::PictureSize}};
}

std::vector<AvatarItem> AvatarsConfig::Avatars() const {
    std::vector<AvatarItem> available;
    for (const auto& avatar : avatars)
        if (avatar.IsAvailable) available.push_back(avatar);
    return available;
}

void AvatarsConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    // Counts available entries only: available 0, unavailable 7, available 1 passes, while
    // available 0, 2, 3 is reported at both 2 and 3, where 1 and 2 were expected.
    int expected = 0;
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        const auto& avatar = avatars[i];
        check.RequireNotEmpty(ConfigProblems::Item("avatars", i, "FilePath"), avatar.FilePath);
        if (!avatar.IsAvailable) continue;
        // The clamp of strangers' ids reads an id as a position in the available list.
        check.RequireWithin(ConfigProblems::Item("avatars", i, "ID"), avatar.ID, expected, expected);
        ++expected;
    }
}

}  // namespace Game
