#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "framework/facade/data/IDataService.h"
#include "framework/properties/SmartProperty.h"
#include "game/data/services/DataRequiredService.h"
#include "game/framework/bus/BusSource.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "platform/ui/SpriteReference.h"

namespace Halvoran::GameBackend {
class IUserDataService;
}  // namespace Halvoran::GameBackend

namespace Game {

// Turns avatar ids into pictures for every screen that shows a player, gives the computer
// opponent an avatar of its gender, and keeps the player's own chosen avatar: stored with the
// game's cloud data and pushed to the player's profile, where other players' screens read it.
// Main thread only (random draws use the engine's one generator).
class AvatarsService : public Services::DataRequiredService {
public:
    template <typename T>
    using Property = std::shared_ptr<Halvoran::SmartProperty<T>>;
    using Ids = std::vector<std::int32_t>;

    static constexpr const char* ChosenAvatarIdKey = "Game-ChosenAvatarID";
    static constexpr const char* OwnedAvatarsIdsKey = "Game-OwnedAvatarsIDs";
    static constexpr const char* ChangeAvatarInfoSeenKey = "Game-ChangeAvatarInfoSeen";

    // Its partners, as the registration takes them from Core when the service is made.
    struct Environment {
        // None: the service cannot initialize; the look-ups by id still work.
        std::shared_ptr<Halvoran::Data::IDataService> dataService = nullptr;
        // None: an empty catalogue, so no id has a picture.
        std::shared_ptr<AvatarsConfigProviderService> configProvider;
        // Asked for at each profile push; none: the profile is not told.
        std::function<std::shared_ptr<Halvoran::GameBackend::IUserDataService>()> userData = {};
        // The application's one bus, asked for at each save request; none: nothing is fired.
        Dalvo::BusSource projectBus = {};
    };

    explicit AvatarsService(Environment environment);

    // The stored properties; null before the data is loaded. Nothing in the game writes the
    // owned ids: every available default avatar is owned anyway.
    Property<std::int32_t> chosenAvatarID;
    Property<Ids> ownedAvatarsIDs;
    Property<bool> changeAvatarInfoSeen;

    // Raised after every change of the chosen avatar.
    Halvoran::Event<>& OnAvatarChange() { return onAvatarChange_; }

    // 0 while the data is not loaded.
    std::int32_t ChosenAvatarID() const { return chosenAvatarID ? chosenAvatarID->Value() : 0; }
    bool SeenChangeAvatarInfo() const { return changeAvatarInfoSeen && changeAvatarInfoSeen->Value(); }
    void SetSeenChangeAvatarInfo(bool value);

    // A new choice is stored, pushed to the profile, saved and announced; the current one, or
    // any before the data is loaded (it would push a choice the player never made), changes
    // nothing.
    void SetAvatar(std::int32_t ID);
    // Pushes the chosen id to the profile (no answer is awaited), asks for a save and raises
    // OnAvatarChange.
    void UpdatePlayerProfileAvatar();
    // The chosen avatar's picture, cached until the choice changes. A chosen id the catalogue no
    // longer offers switches the player to avatar 0.
    ::Engine::UI::SpriteReference GetChosenAvatarSprite();
    // The entry the last GetChosenAvatarSprite found; none before.
    const std::optional<AvatarItem>& ChosenAvatarItem() const { return chosenAvatarItem_; }

    // The id is clamped into [0, count of available avatars - 1] first, so a stranger's id past
    // the list shows the last one; none when no available entry carries the clamped id (an empty
    // catalogue, or a gap in the ids).
    ::Engine::UI::SpriteReference GetAvatarSprite(int avatarId) const;
    // Other players' ids come as text from backend records: decimal text goes to the integer
    // form, anything else (empty, "x", "12a", out of int range) has no picture.
    ::Engine::UI::SpriteReference GetAvatarSprite(std::string_view avatarId) const;

    // The available entries, in catalogue order, and their pictures in that order.
    std::vector<AvatarItem> GetAllAvatars() const;
    std::vector<::Engine::UI::SpriteReference> GetAllAvatarsSprites() const;
    // The available entries the player owns: the defaults and those whose id is among the owned
    // ids (none are before the data is loaded, so only the defaults).
    std::vector<AvatarItem> GetOwnedAvatars() const;
    // The pictures of count entries drawn at random, never the first one (the neutral default);
    // none, with an error line, when fewer than count others are in the catalogue.
    std::vector<::Engine::UI::SpriteReference> GetRandomAvatarSprites(int count) const;

    // A uniformly random female entry, or male entry other than id 0 (the neutral default is
    // never the computer's face), as decimal text; "0" when there is none.
    std::string GetRandomAvatarIdByGender(bool isFemale) const;
    // The same draw, its picture; none when there is no candidate.
    ::Engine::UI::SpriteReference GetRandomAvatarByGender(bool isFemale) const;

    // The text as a decimal int; none for anything else.
    static std::optional<int> ParseAvatarId(std::string_view avatarId);

protected:
    void InitializeWithData() override;

private:
    std::optional<AvatarItem> DrawByGender(bool isFemale) const;

    Environment environment_;
    Halvoran::Event<> onAvatarChange_;
    std::optional<AvatarItem> chosenAvatarItem_;
    std::optional<::Engine::UI::SpriteReference> chosenAvatarSprite_;
};

}  // namespace Game
