/*
 * Keeps the owned and equipped emote ids in stored properties and answers queries by matching them
 * against the catalogue. Once the data is loaded, the available defaults are unlocked and the free
 * slots filled; later unlocks go through the same UnlockEmote, which also equips while there is
 * room. Each change copies a list, edits the copy and sets it back through the property. Before
 * loading the properties are null, so the ownership queries answer no and the changing methods
 * return without effect.
 */
#include "game/services/emotes/EmotesService.h"

#include <algorithm>

#include "game/data/events/ProjectEvents.h"

namespace Game {

// The base is built before environment_, so it copies dataService while the argument is still
// whole; only then is the argument moved.
EmotesService::EmotesService(Environment environment)
    : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}

const std::vector<EmoteItem>& EmotesService::Catalogue() const {
    static const std::vector<EmoteItem> none;
    return environment_.configProvider ? environment_.configProvider->emotes() : none;
}

int EmotesService::equipmentMaxSize() const {
    const auto& provider = environment_.configProvider;
    // Without a node the limit is the config class's own default, 8.
    return provider && provider->emotesConfig() ? provider->emotesConfig()->maximumEquipmentSize
                                                : EmotesConfig{}.maximumEquipmentSize;
}

void EmotesService::InitializeWithData() {
    const auto& data = DataService();
    const auto cloud = data->DefaultCloudContainerKey();
    ownedEmotesIDs = data->GetProperty<Ids>(OwnedEmotesKey, Ids{}, cloud);
    equippedEmotesIDs = data->GetProperty<Ids>(EquippedEmotesKey, Ids{}, cloud);
    emoteMute = data->GetProperty<bool>(EmoteMuteKey, false, data->DefaultLocalContainerKey());
    emotesForSpecialOffer =
        data->GetProperty<EmotesForOffers>(EmotesForSpecialOfferKey, EmotesForOffers{}, data->DefaultContainerKey());
    // Runs at every load, so a default added to the catalogue later reaches existing players too;
    // UnlockEmote passes over those already owned. No save is requested, but EmoteUnlocked is
    // raised for each new one.
    for (const auto& emote : Catalogue())
        if (emote.IsDefault && emote.IsAvailable) UnlockEmote(emote.ID, {}, false);
    // Comes after the unlocks so that the defaults just added count as owned when the remaining
    // slots are filled.
    InitEquipment();
}

bool EmotesService::Holds(const Property<Ids>& list, int id) {
    if (!list) return false;
    const auto& ids = list->Value();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool EmotesService::IsEmoteOwned(int id) const { return Holds(ownedEmotesIDs, id); }
bool EmotesService::IsEmoteEquipped(int id) const { return Holds(equippedEmotesIDs, id); }

int EmotesService::GetEquippedEmoteSlot(int emoteId) const {
    if (!equippedEmotesIDs) return -1;
    const auto& ids = equippedEmotesIDs->Value();
    const auto found = std::find(ids.begin(), ids.end(), emoteId);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

void EmotesService::UnlockEmote(int ID, const std::string& /*source*/, bool saveData) {
    if (!ownedEmotesIDs) return;
    const auto& catalogue = Catalogue();
    // Ids outside the catalogue are refused, so only an emote with an entry can be added here.
    const bool known = std::any_of(catalogue.begin(), catalogue.end(), [ID](const EmoteItem& e) { return e.ID == ID; });
    if (!known || IsEmoteOwned(ID)) return;
    auto owned = ownedEmotesIDs->Value();
    owned.push_back(ID);
    ownedEmotesIDs->SetValue(std::move(owned));
    const int equipped = static_cast<int>(equippedEmotesIDs->Value().size());
    // The current size serves as the slot, which makes EquipEmote append: with 3 equipped and a
    // limit of 8, the emote takes slot 3. With 8 equipped it is owned but stays unequipped.
    if (equipped < equipmentMaxSize()) EquipEmote(ID, equipped);
    // Raised after both lists are set, so a listener already sees the emote as owned and, if there
    // was room, equipped.
    emoteUnlocked_.Invoke(ID);
    if (!saveData) return;
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus)) bus->Fire(std::make_shared<DataSaveAllRequestEvent>());
}

void EmotesService::EquipEmote(int ID, int equipmentSlot) {
    if (!equippedEmotesIDs || equipmentSlot >= equipmentMaxSize() || IsEmoteEquipped(ID)) return;
    auto equipped = equippedEmotesIDs->Value();
    // With five equipped and a limit of 8, slot 2 replaces the third emote, while slot 6 appends
    // at index 5, leaving no gap.
    if (equipmentSlot >= 0 && equipmentSlot < static_cast<int>(equipped.size()))
        equipped[static_cast<std::size_t>(equipmentSlot)] = ID;
    else
        equipped.push_back(ID);
    equippedEmotesIDs->SetValue(std::move(equipped));
}

void EmotesService::InitEquipment() {
    if (!equippedEmotesIDs) return;
    const auto unequipped = GetUnequippedOwnedEmotes();
    // Filled in a copy and set once, so the property takes one new value however many slots are
    // filled.
    auto equipped = equippedEmotesIDs->Value();
    for (const auto& emote : unequipped) {
        if (static_cast<int>(equipped.size()) >= equipmentMaxSize()) break;
        equipped.push_back(emote.ID);
    }
    equippedEmotesIDs->SetValue(std::move(equipped));
}

void EmotesService::ClearEmotesToDefaultOnly() {
    if (!ownedEmotesIDs) return;
    auto owned = ownedEmotesIDs->Value();
    // Ids the catalogue no longer holds are dropped as well; without a provider every id goes.
    std::erase_if(owned, [this](std::int32_t id) {
        const auto* emote = environment_.configProvider ? environment_.configProvider->GetEmote(id) : nullptr;
        return !emote || !emote->IsDefault || !emote->IsAvailable;
    });
    ownedEmotesIDs->SetValue(std::move(owned));
    equippedEmotesIDs->SetValue({});
    for (const auto& emote : Catalogue()) {
        if (static_cast<int>(equippedEmotesIDs->Value().size()) >= equipmentMaxSize()) break;
        if (emote.IsDefault && emote.IsAvailable) EquipEmote(emote.ID, equipmentMaxSize());
    }
}

// Walks the catalogue and not the stored ids, so results come in catalogue order and a stored id
// without an entry never appears.
template <typename Keep>
std::vector<EmoteItem> EmotesService::Entries(Keep keep) const {
    std::vector<EmoteItem> entries;
    for (const auto& emote : Catalogue())
        if (keep(emote)) entries.push_back(emote);
    return entries;
}

std::vector<EmoteItem> EmotesService::GetEquippedEmotes() const {
    std::vector<EmoteItem> entries;
    if (!equippedEmotesIDs || !environment_.configProvider) return entries;
    // Walks the ids instead, because here the slot order matters.
    for (const auto id : equippedEmotesIDs->Value())
        if (const auto* emote = environment_.configProvider->GetEmote(id)) entries.push_back(*emote);
    return entries;
}

std::vector<EmoteItem> EmotesService::GetAllOwnedEmotes() const {
    return Entries([this](const EmoteItem& e) { return IsEmoteOwned(e.ID); });
}

std::vector<EmoteItem> EmotesService::GetUnequippedOwnedEmotes() const {
    return Entries([this](const EmoteItem& e) { return IsEmoteOwned(e.ID) && !IsEmoteEquipped(e.ID); });
}

std::vector<EmoteItem> EmotesService::GetAllUnownedEmotes() const {
    return Entries([this](const EmoteItem& e) { return !IsEmoteOwned(e.ID) && e.IsAvailable; });
}

std::vector<EmoteItem> EmotesService::GetAllUnownedEmotesAvailableInShop() const {
    // Defaults are left out even when marked for the shop, since players get them without buying.
    return Entries([this](const EmoteItem& e) {
        return !IsEmoteOwned(e.ID) && e.IsAvailable && e.IsAvailableInShop && !e.IsDefault;
    });
}

}  // namespace Game
