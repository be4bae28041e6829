/*
 * Resolves avatar ids against the available catalogue entries and keeps the player's choice in
 * stored properties. InitializeWithData binds those properties; until then the choice reads as 0
 * and the setters do nothing. SetAvatar stores an id and goes on to UpdatePlayerProfileAvatar,
 * which tells the profile, asks for a save and raises the change event, in that order.
 * GetChosenAvatarSprite keeps its picture until SetAvatar or a data load drops it, while the other
 * look-ups read the catalogue afresh on each call.
 */
#include "game/services/avatars/AvatarsService.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "backend/userdata/IUserDataService.h"
#include "framework/logging/Log.h"
#include "game/data/events/ProjectEvents.h"
#include "platform/engine/Random.h"

namespace Game {

namespace {

// A missing provider counts as an empty catalogue, so the callers need no null check of their own.
std::vector<AvatarItem> CatalogueOf(const std::shared_ptr<AvatarsConfigProviderService>& provider) {
    return provider ? provider->Avatars() : std::vector<AvatarItem>{};
}

}  // namespace

// The base is initialized ahead of the members, so it reads dataService before environment is
// moved from.
AvatarsService::AvatarsService(Environment environment)
    : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}

void AvatarsService::InitializeWithData() {
    const auto& data = DataService();
    const auto cloud = data->DefaultCloudContainerKey();
    chosenAvatarID = data->GetProperty<std::int32_t>(ChosenAvatarIdKey, 0, cloud);
    ownedAvatarsIDs = data->GetProperty<Ids>(OwnedAvatarsIdsKey, Ids{}, cloud);
    changeAvatarInfoSeen = data->GetProperty<bool>(ChangeAvatarInfoSeenKey, false, data->DefaultLocalContainerKey());
    // A picture cached before the load (or from the data of another profile) is not the choice.
    chosenAvatarSprite_.reset();
    chosenAvatarItem_.reset();
}

void AvatarsService::SetSeenChangeAvatarInfo(bool value) {
    if (changeAvatarInfoSeen) changeAvatarInfoSeen->SetValue(value);
}

void AvatarsService::SetAvatar(std::int32_t ID) {
    if (!chosenAvatarID || ID == ChosenAvatarID()) return;
    // Dropped before the change is announced, so a listener that asks for the chosen picture
    // during OnAvatarChange gets the new one.
    chosenAvatarSprite_.reset();
    chosenAvatarID->SetValue(ID);
    UpdatePlayerProfileAvatar();
}

// Reads the id back from the property, so SetAvatar has to store it first. The profile gets it as
// decimal text, the form ParseAvatarId reads.
void AvatarsService::UpdatePlayerProfileAvatar() {
    if (const auto userData = environment_.userData ? environment_.userData() : nullptr)
        userData->SetAvatar(std::to_string(ChosenAvatarID()), {});
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus)) bus->Fire(std::make_shared<DataSaveAllRequestEvent>());
    onAvatarChange_.Invoke();
}

::Engine::UI::SpriteReference AvatarsService::GetChosenAvatarSprite() {
    if (chosenAvatarSprite_) return *chosenAvatarSprite_;
    const auto avatars = CatalogueOf(environment_.configProvider);
    const std::int32_t chosen = ChosenAvatarID();
    const auto found =
        std::find_if(avatars.begin(), avatars.end(), [chosen](const AvatarItem& item) { return item.ID == chosen; });
    // This getter can therefore write the stored choice and raise OnAvatarChange. With 0 already
    // chosen SetAvatar returns at once, so a listener that calls back here does not start a loop.
    // The fallback picture is not cached.
    if (found == avatars.end()) {
        SetAvatar(0);
        return GetAvatarSprite(0);
    }
    chosenAvatarItem_ = *found;
    chosenAvatarSprite_ = found->GetSprite();
    return *chosenAvatarSprite_;
}

std::optional<int> AvatarsService::ParseAvatarId(std::string_view avatarId) {
    int value = 0;
    const auto* end = avatarId.data() + avatarId.size();
    // from_chars stops at the first character that does not belong to the number, hence the check
    // that it reached the end. A minus sign is accepted: "-3" gives -3, which GetAvatarSprite
    // clamps to 0.
    const auto [at, error] = std::from_chars(avatarId.data(), end, value);
    if (avatarId.empty() || error != std::errc{} || at != end) return std::nullopt;
    return value;
}

::Engine::UI::SpriteReference AvatarsService::GetAvatarSprite(int avatarId) const {
    const auto avatars = CatalogueOf(environment_.configProvider);
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound.
    if (avatars.empty()) return {};
    // With 5 entries, id 12 becomes 4 and id -1 becomes 0.
    const int clamped = std::clamp(avatarId, 0, static_cast<int>(avatars.size()) - 1);
    const auto found =
        std::find_if(avatars.begin(), avatars.end(), [clamped](const AvatarItem& item) { return item.ID == clamped; });
    return found == avatars.end() ? ::Engine::UI::SpriteReference{} : found->GetSprite();
}

::Engine::UI::SpriteReference AvatarsService::GetAvatarSprite(std::string_view avatarId) const {
    const auto parsed = ParseAvatarId(avatarId);
    return parsed ? GetAvatarSprite(*parsed) : ::Engine::UI::SpriteReference{};
}

std::vector<AvatarItem> AvatarsService::GetAllAvatars() const { return CatalogueOf(environment_.configProvider); }

std::vector<::Engine::UI::SpriteReference> AvatarsService::GetAllAvatarsSprites() const {
    std::vector<::Engine::UI::SpriteReference> sprites;
    for (const auto& item : GetAllAvatars()) sprites.push_back(item.GetSprite());
    return sprites;
}

// The catalogue drives the loop, so an owned id that is no longer available is left out, and a
// default entry that is also among the owned ids appears once.
std::vector<AvatarItem> AvatarsService::GetOwnedAvatars() const {
    const Ids owned = ownedAvatarsIDs ? ownedAvatarsIDs->Value() : Ids{};
    std::vector<AvatarItem> result;
    for (const auto& item : GetAllAvatars())
        if (item.IsDefault || std::find(owned.begin(), owned.end(), item.ID) != owned.end()) result.push_back(item);
    return result;
}

std::vector<::Engine::UI::SpriteReference> AvatarsService::GetRandomAvatarSprites(int count) const {
    if (count <= 0) return {};
    auto others = GetAllAvatars();
    // Dropped by position, whatever its ID: 10 available entries leave 9, so 9 is the largest
    // count that can be drawn.
    if (!others.empty()) others.erase(others.begin());
    if (static_cast<std::size_t>(count) > others.size()) {
        Halvoran::Log::Error("Too big Count number in paramater!");
        return {};
    }
    // Fisher-Yates on the engine's one generator, so that a seeded run draws the same faces.
    for (std::size_t i = others.size(); i > 1; --i)
        std::swap(others[i - 1], others[static_cast<std::size_t>(::Engine::Random::Range(0, static_cast<int>(i)))]);
    std::vector<::Engine::UI::SpriteReference> sprites;
    // Shuffling only reorders the list, so its first count entries are a draw that takes no entry
    // twice.
    for (int i = 0; i < count; ++i) sprites.push_back(others[static_cast<std::size_t>(i)].GetSprite());
    return sprites;
}

// Each call draws anew. A caller that needs the id and the picture of the same avatar takes the id
// first and looks its picture up with GetAvatarSprite.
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
