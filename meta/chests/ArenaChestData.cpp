/*
 * Turns one arena's chest numbers into actual contents: soft currency, cards by rarity and
 * consumables. A caller filling a chest goes through the rarities with GetCardsCount, lowers
 * cardsLeft by what each one returned and asks for commons last, because commons take the whole
 * remainder. The methods leave the record unchanged, but each random draw moves the engine's
 * shared random source on, so a repeated call can give another answer.
 */
#include "meta/chests/ArenaChestData.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace Game::Config {

namespace {

// Both ends included.
int DrawBetween(int minimum, int maximum) {
    // Bounds given in the wrong order are exchanged, so 8 and 3 draw from 3 to 8.
    if (maximum < minimum) std::swap(minimum, maximum);
    // The integer Range leaves out its upper end, hence the extra one: 3 to 5 becomes Range(3, 6).
    return ::Engine::Random::Range(minimum, maximum + 1);
}

}  // namespace

// The parameters don't follow the order of the fields: cost and batches come before the chances,
// and the tier chances before the consumable counts. Neighbours share a type, so the compiler
// accepts swapped arguments.
ArenaChestData::ArenaChestData(int minimumSoftCurrency_,
                               int maximumSoftCurrency_,
                               int cards_,
                               int hardCurrencyCost_,
                               int commonBatches_,
                               int rareBatches_,
                               int epicBatches_,
                               float rareChance_,
                               float epicChance_,
                               float legendaryChance_,
                               float consumablesChance_,
                               float consumableTier2Chance_,
                               float consumableTier3Chance_,
                               int minimumConsumables_,
                               int maximumConsumables_)
    : minimumSoftCurrency(minimumSoftCurrency_),
      maximumSoftCurrency(maximumSoftCurrency_),
      cards(cards_),
      rareChance(rareChance_),
      epicChance(epicChance_),
      legendaryChance(legendaryChance_),
      hardCurrencyCost(hardCurrencyCost_),
      commonBatches(commonBatches_),
      rareBatches(rareBatches_),
      epicBatches(epicBatches_),
      consumablesChance(consumablesChance_),
      minimumConsumables(minimumConsumables_),
      maximumConsumables(maximumConsumables_),
      consumableTier2Chance(consumableTier2Chance_),
      consumableTier3Chance(consumableTier3Chance_) {}

int ArenaChestData::GetSoftCurrencyCount(float multiplier) const {
    // The multiplier scales the drawn amount, not the bounds: a draw of 15 at 1.5 gives 22.5,
    // returned as 22.
    return static_cast<int>(static_cast<float>(DrawBetween(minimumSoftCurrency, maximumSoftCurrency)) * multiplier);
}

int ArenaChestData::GetCardsCount(float multiplier) const {
    return static_cast<int>(static_cast<float>(cards) * multiplier);
}

float ArenaChestData::GetChance(const std::string& rarity) const {
    if (rarity == "legendary") return legendaryChance;
    if (rarity == "epic") return epicChance;
    if (rarity == "rare") return rareChance;
    return 0.0F;
}

int ArenaChestData::GetBatches(const std::string& rarity) const {
    if (rarity == "legendary") return 1;
    if (rarity == "epic") return epicBatches;
    if (rarity == "rare") return rareBatches;
    return commonBatches;
}

int ArenaChestData::GetCardsCount(const std::string& rarity, int cardsLeft, float multiplier) const {
    if (rarity == "common") return cardsLeft;
    // A chance may exceed 1. With 1.5 and a multiplier of 1.5 it is 2.25: two cards for certain
    // and a third when the draw is at most 0.25, then capped by cardsLeft.
    const float chance = GetChance(rarity) * multiplier;
    int count = static_cast<int>(chance);
    if (::Engine::Random::Value() <= chance - static_cast<float>(count)) ++count;
    return std::min(count, cardsLeft);
}

bool ArenaChestData::CanGetConsumables(float multiplier) const {
    return ::Engine::Random::Value() <= consumablesChance * multiplier;
}

int ArenaChestData::GetConsumablesCount(float multiplier) const {
    // This makes its own draw, separate from the one in CanGetConsumables, so the two can disagree
    // for the same chest.
    if (::Engine::Random::Value() > consumablesChance * multiplier) return 0;
    return DrawBetween(minimumConsumables, maximumConsumables);
}

int ArenaChestData::GetTierConsumables() const {
    // One draw decides among all tiers. With 0.1 for tier 3 and 0.3 for tier 2, a draw up to 0.1
    // gives 3, one up to about 0.4 gives 2, and the rest give 1.
    const float draw = ::Engine::Random::Value();
    if (draw <= consumableTier3Chance) return 3;
    if (draw <= consumableTier3Chance + consumableTier2Chance) return 2;
    return 1;
}

}  // namespace Game::Config
