/*
 * Checks the numbers of the equipment catalogue and reports the bad ones with the path of the
 * field. It walks item types, upgrade tables and conversion rates in turn and leaves the catalogue
 * as it is.
 */
#include "backend/inventory/PlayFabInventoryConfigNode.h"

#include <cstddef>
#include <cstdint>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabInventoryConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    // The checker gets the caller's list, so the findings of all three walks end up in one place.
    ConfigProblems check(Key(), problems);
    const auto& types = inventory.typeItems;
    for (std::size_t t = 0; t < types.size(); ++t) {
        const std::string typePath = "inventory." + ConfigProblems::Item("typeItems", t);
        // A negative slot would index before the equipped set.
        check.RequireAtLeast(typePath + ".slotId", types[t].slotId, 0);
        for (std::size_t i = 0; i < types[t].items.size(); ++i)
            check.RequireAtLeast(typePath + "." + ConfigProblems::Item("items", i, "arenaChests"),
                                 types[t].items[i].arenaChests, 0);
    }
    const auto& tables = inventory.typesUpgradeData;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const std::string tablePath = "inventory." + ConfigProblems::Item("typesUpgradeData", t);
        // Entry 0 is checked like the rest, although by the table's rule the step from level 0 to
        // 1 is priced by entry 1.
        for (std::size_t l = 0; l < tables[t].upgradeData.size(); ++l) {
            const auto& step = tables[t].upgradeData[l];
            check.RequireAtLeast(tablePath + "." + ConfigProblems::Item("upgradeData", l, "itemsNeeded"),
                                 step.itemsNeeded, 0);
            // The zero is 64 bits wide to match softCurrencyNeeded; the other checked fields are
            // 32-bit.
            check.RequireAtLeast(tablePath + "." + ConfigProblems::Item("upgradeData", l, "softCurrencyNeeded"),
                                 step.softCurrencyNeeded, std::int64_t{0});
        }
    }
    const auto& rates = inventory.typesConversionData;
    for (std::size_t r = 0; r < rates.size(); ++r)
        check.RequireAtLeast("inventory." + ConfigProblems::Item("typesConversionData", r, "scConversion"),
                             rates[r].scConversion, 0);
}

}  // namespace Halvoran::GameBackend
