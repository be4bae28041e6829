#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/facade/data/IDataService.h"
#include "framework/properties/SmartProperty.h"
#include "game/data/services/DataRequiredService.h"
#include "game/framework/bus/BusSource.h"
#include "game/services/emotes/EmotesConfigProviderService.h"

namespace Game {

// The player's emotes: which are owned, which sit in the numbered slots of the in-match panel
// (index = slot) and whether emotes are muted. Each id stands at most once in a list and the
// slots never outgrow the node's maximumEquipmentSize. A new player owns every default,
// available emote and has the first slots' worth of them equipped, in catalogue order.
class EmotesService : public Services::DataRequiredService {
public:
    template <typename T>
    using Property = std::shared_ptr<Halvoran::SmartProperty<T>>;
    using Ids = std::vector<std::int32_t>;
    using EmotesForOffers = Halvoran::OrderedMap<std::string, Ids>;

    static constexpr const char* OwnedEmotesKey = "Game-OwnedEmotesIDs";
    // The stored key is spelled so.
    static constexpr const char* EquippedEmotesKey = "Game-EquipedEmotesIDs";
    static constexpr const char* EmoteMuteKey = "Game-EmoteMute";
    static constexpr const char* EmotesForSpecialOfferKey = "Game-EmotesForSpecialOffer";

    // Its partners, as the registration takes them from Core when the service is made.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        // Initialized before this service; none: an empty catalogue.
        std::shared_ptr<EmotesConfigProviderService> configProvider;
        // The application's one bus, asked for at each save request; none: nothing is fired.
        Dalvo::BusSource projectBus;
    };

    explicit EmotesService(Environment environment);

    // The stored properties; null before the data is loaded.
    Property<Ids> ownedEmotesIDs;
    Property<Ids> equippedEmotesIDs;
    // Kept on the device; the in-match view reads and flips it.
    Property<bool> emoteMute;
    Property<EmotesForOffers> emotesForSpecialOffer;

    int equipmentMaxSize() const;

    // Adds a catalogue emote the player does not own yet, into the first free slot when one is
    // free, and raises EmoteUnlocked; with saveData a save is requested. source is not used.
    void UnlockEmote(int ID, const std::string& source, bool saveData);
    // A slot inside the list is overwritten; a slot at or past its end appends (so the emote lands
    // in the first free slot). Nothing for a slot past the equipment size or an equipped emote.
    void EquipEmote(int ID, int equipmentSlot);
    // Fills the free slots with owned emotes that are not equipped, in catalogue order.
    void InitEquipment();
    // Back to the default, available emotes only, equipped afresh in catalogue order.
    void ClearEmotesToDefaultOnly();

    bool IsEmoteOwned(int id) const;
    bool IsEmoteEquipped(int id) const;
    // -1 when not equipped.
    int GetEquippedEmoteSlot(int emoteId) const;
    // The entries of the equipped ids in slot order; ids without an entry are skipped, so a
    // later emote moves up.
    std::vector<EmoteItem> GetEquippedEmotes() const;
    std::vector<EmoteItem> GetAllOwnedEmotes() const;
    std::vector<EmoteItem> GetUnequippedOwnedEmotes() const;
    std::vector<EmoteItem> GetAllUnownedEmotes() const;
    std::vector<EmoteItem> GetAllUnownedEmotesAvailableInShop() const;

    // The id of each emote newly owned.
    Halvoran::Event<int>& EmoteUnlocked() { return emoteUnlocked_; }

protected:
    void InitializeWithData() override;

private:
    const std::vector<EmoteItem>& Catalogue() const;
    template <typename Keep>
    std::vector<EmoteItem> Entries(Keep keep) const;
    static bool Holds(const Property<Ids>& list, int id);

    Environment environment_;
    Halvoran::Event<int> emoteUnlocked_;
};

}  // namespace Game
