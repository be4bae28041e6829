#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backend/currency/Currency.h"
#include "backend/records/InventoryUserData.h"

namespace Game {

// One presented reward line: what it gives and how much of that currency or item the player
// holds. The screens make the lines after the title has applied the rewards, so the amount
// held includes the reward.
class ChestReward {
public:
    // Where the amounts held are read: the wallet's entry of a currency and the owned record of
    // an item, each none when there is none.
    struct Holdings {
        std::function<const Halvoran::GameBackend::Currency*(const std::string& code)> currency;
        std::function<const Halvoran::GameBackend::OwnedItemData*(const std::string& itemId)> ownedItem;

        // The running currency and inventory modules.
        static Holdings FromCore();
    };

    // "SC", "HC" and "vip" count the wallet's balance, any other name the owned amount of that
    // item. A currency the wallet has no entry of, an item not owned, or a module that is not
    // running count 0.
    ChestReward(std::string name, int count, int bonus, const Holdings& holdings = Holdings::FromCore());

    // A currency code or an item id ("consumable_..." names too).
    std::string Name;
    int Count = 0;
    // Given with it (0 from most callers).
    int Bonus = 0;
    std::int64_t CountBeforeAdd = 0;
    std::int64_t CountAfterAdd = 0;
    // Nothing sets it.
    std::string currentConsumableName;

    // Both counts are taken when the line is made; there is nothing to bring up to date.
    void UpdateCountAfterAdd() {}

    static bool IsCurrency(const std::string& name);
};

}  // namespace Game
