/*
 * Builds a reward line and records how much of that reward is already held, looked up as a
 * currency or as an owned item. The lookups come in through Holdings, and FromCore supplies ones
 * that ask Core's services on each call.
 */
#include "game/ui/chests/ChestReward.h"

#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "framework/Core.h"

namespace Game {

ChestReward::Holdings ChestReward::Holdings::FromCore() {
    return {.currency = [](const std::string& code) -> const Halvoran::GameBackend::Currency* {
                const auto service = Core::GetService<Halvoran::GameBackend::ICurrencyService>();
                return service ? service->GetCurrency(code) : nullptr;
            },
            .ownedItem = [](const std::string& itemId) -> const Halvoran::GameBackend::OwnedItemData* {
                const auto service = Core::GetService<Halvoran::GameBackend::IInventoryService>();
                return service ? service->GetOwnedItemData(itemId) : nullptr;
            }};
}

bool ChestReward::IsCurrency(const std::string& name) { return name == "SC" || name == "HC" || name == "vip"; }

ChestReward::ChestReward(std::string name, int count, int bonus, const Holdings& holdings)
    : Name(std::move(name)), Count(count), Bonus(bonus) {
    std::int64_t held = 0;
    // A name other than the three currency codes is taken as an item id. A currency is not looked
    // up among the items, even when no currency lookup is set; held then stays 0, as it does for
    // an entry that is not found.
    if (IsCurrency(Name)) {
        if (holdings.currency)
            if (const auto* entry = holdings.currency(Name)) held = entry->amount;
    } else if (holdings.ownedItem) {
        if (const auto* owned = holdings.ownedItem(Name)) held = owned->amount;
    }
    CountBeforeAdd = held;
    CountAfterAdd = held;
}

}  // namespace Game
