#include "game/services/avatars/AvatarsService.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/engine/Random.h"

namespace Game {

namespace {

std::vector<AvatarItem> CatalogueOf(const std::shared_ptr<AvatarsConfigProviderService>& provider) {
    return provider ? provider->Avatars() : std::vector<AvatarItem>{};
}

}  // namespace

std::optional<int> AvatarsService::ParseAvatarId(std::string_view avatarId) {
    int value = 0;
    const auto* end = avatarId.data() + avatarId.size();
    const auto [at, error] = std::from_chars(avatarId.data(), end, value);
    if (avatarId.empty() || error != std::errc{} || at != end) return std::nullopt;
    return value;
}

::Engine::UI::SpriteReference AvatarsService::GetAvatarSprite(int avatarId) const {
    const auto avatars = CatalogueOf(environment_.configProvider);
    if (avatars.empty()) return {};
    const int clamped = std::clamp(avatarId, 0, static_cast<int>(avatars.size()) - 1);
    const auto found =
        std::find_if(avatars.begin(), avatars.end(), [clamped](const AvatarItem& item) { return item.ID == clamped; });
    return found == avatars.end() ? ::Engine::UI::SpriteReference{} : found->GetSprite();
}

::Engine::UI::SpriteReference AvatarsService::GetAvatarSprite(std::string_view avatarId) const {
    const auto parsed = ParseAvatarId(avatarId);
    return parsed ? GetAvatarSprite(*parsed) : ::Engine::UI::SpriteReference{};
}

std::optional<AvatarItem> AvatarsService::DrawByGender(bool isFemale) const {
    std::vector<AvatarItem> candidates;
    for (const auto& item : CatalogueOf(environment_.configProvider))
        if (isFemale ? item.IsFemale : !item.IsFemale && item.ID != 0) candidates.push_back(item);
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<std::size_t>(::Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::string AvatarsService::GetRandomAvatarIdByGender(bool isFemale) const {
    const auto drawn = DrawByGender(isFemale);
    return drawn ? std::to_string(drawn->ID) : "0";
}

::Engine::UI::SpriteReference AvatarsService::GetRandomAvatarByGender(bool isFemale) const {
    const auto drawn = DrawByGender(isFemale);
    return drawn ? drawn->GetSprite() : ::Engine::UI::SpriteReference{};
}

}  // namespace Game
