#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/tutorial/IngameMessageData.h"

namespace Game {

// One emote of the catalogue. Its ID is what the player's lists store and what match events
// carry.
struct EmoteItem {
    int ID = 0;
    // The emote exists for players.
    bool IsAvailable = true;
    // Every player owns it while it is available; only these are the computer opponent's.
    bool IsDefault = true;
    bool IsAvailableInShop = false;
    int ShopOrder = 0;
    // Resource path of the emote's view template (an Emote).
    std::string TemplatePath;
    EmoteOrMessageContextType ContextType = EmoteOrMessageContextType::Negative;
    // One of the node's emoteGroups.
    std::string GroupID;

    HALVORAN_FIELDS(EmoteItem) {
        HALVORAN_FIELD(ID);
        HALVORAN_FIELD(IsAvailable);
        HALVORAN_FIELD(IsDefault);
        HALVORAN_FIELD(IsAvailableInShop);
        HALVORAN_FIELD(ShopOrder);
        HALVORAN_FIELD(TemplatePath);
        HALVORAN_FIELD(ContextType);
        HALVORAN_FIELD(GroupID);
    }
};

// Node "EmotesConfig": the emotes catalogue, the quick messages (identified by their index) and
// how the computer opponent answers. The last five fields belong to the match.
class EmotesConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "EmotesConfig";

    EmotesConfig() : ConfigNode("Emotes Config") {}
    std::string Key() const override { return ConfigKey; }
    // Chances within [0, 1], delays and the equipment size not negative, the delay range in
    // order, and every emote names its template.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The first entry with that id; null when none.
    const EmoteItem* GetEmote(int id) const;

    // The in-match emotes button is offered only when set.
    bool isEnabled = false;
    std::vector<EmoteItem> emotes;
    std::vector<std::string> emoteGroups;
    int maximumEquipmentSize = 8;
    std::vector<IngameMessageData> IngameMessages;
    // Chance that the computer answers an occasion, by the number of items it has sent in the
    // match (the last entry for every later one).
    std::vector<float> aiGameEmoteProbabilities;
    // Seconds, (min, max), drawn uniformly for each computer item.
    glm::vec2 aiGameEmoteDelayMinMax{0.0F, 0.0F};
    // Seconds before any opponent item is shown.
    float responseDelay = 0.3F;
    // Chance after each turn against the computer of a Funny occasion.
    float chanceOfSendingAfterTurn = 0.5F;

    HALVORAN_FIELDS(EmotesConfig) {
        HALVORAN_FIELD(isEnabled);
        HALVORAN_FIELD(emotes);
        HALVORAN_FIELD(emoteGroups);
        HALVORAN_FIELD(maximumEquipmentSize);
        HALVORAN_FIELD(IngameMessages);
        HALVORAN_FIELD(aiGameEmoteProbabilities);
        HALVORAN_FIELD(aiGameEmoteDelayMinMax);
        HALVORAN_FIELD(responseDelay);
        HALVORAN_FIELD(chanceOfSendingAfterTurn);
    }
};

}  // namespace Game
