/*
 * Gathers the steps that match starters share: describing the players, putting the start record
 * into the container, working out the prize, and choosing the stake, arena and throw plan. The
 * functions keep no state between calls, so a result depends on the arguments and on what the
 * passed services answer. FireStandardStart joins the stake and arena lookups and sends the
 * outcome over the bus. The requester text serves only to name the caller in error lines.
 */
#include "game/flow/starters/MatchStartRecords.h"

#include <algorithm>

#include "backend/battlepass/IBattlePassService.h"
#include "backend/matchmaking/VenueData.h"
#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game::MatchStartRecords {

using Halvoran::GameBackend::MatchUserData;

namespace {

constexpr const char* CurrencyBonusName = "currencyBonus";

}  // namespace

MatchUserData LocalMatchUserData(const Halvoran::GameBackend::IUserDataService* userData) {
    MatchUserData local;
    if (!userData) return local;
    const auto identity = userData->GetUserData();
    local.id = identity.id;
    local.name = identity.name;
    local.avatarId = identity.avatarId;
    local.isPremium = identity.isPremium;
    return local;
}

MatchUserData TrainingBotMatchUserData() {
    MatchUserData bot;
    bot.id = "bot";
    bot.name = "training_bot";
    bot.avatarId = "0";
    bot.isPremium = false;
    return bot;
}

void Register(Dalvo::IDIContainer& container, const std::shared_ptr<GameplayPlayersStartData>& startData) {
    // The earlier record is taken out first, so the new one does not meet a registration of the
    // same type. Code that kept a shared pointer to the earlier record still holds that object and
    // has to look the record up again to see the new one.
    container.Unregister<GameplayPlayersStartData>();
    container.Register(startData);
}

std::int32_t CoinsReward(const Halvoran::GameBackend::VenueData& venue,
                         const Halvoran::GameBackend::IBattlePassService* battlePass) {
    // The prize is worked out in single precision and cut toward zero, as the title pays it: a
    // prize of 99 with a bonus of 1.25 pays 123.
    float reward = venue.winCurrencyPrize.empty() ? 0.0F : static_cast<float>(venue.winCurrencyPrize.front());
    if (battlePass && battlePass->BattlePassUserData().isPremiumActive) {
        const auto& bonuses = battlePass->BattlePassData().bonusMultipliers;
        // The first entry with the name decides, and a later duplicate is ignored. If no entry has
        // it, the prize stays unmultiplied.
        const auto bonus = std::find_if(bonuses.begin(), bonuses.end(),
                                        [](const auto& entry) { return entry.bonusName == CurrencyBonusName; });
        if (bonus != bonuses.end()) reward *= bonus->bonusMultiplier;
    }
    return static_cast<std::int32_t>(reward);
}

int StakeIndex(const GameMode& mode, int position, const char* requester) {
    // The count is made signed so that a negative position compares as negative; against an
    // unsigned size, -1 would turn into a huge number.
    const int count = static_cast<int>(mode.Stakes.size());
    if (count == 0) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("{0}: the {1} mode has no stake to play.", requester,
                                                        GameModeNamesName(mode.GameModeName)));
        // Returning here also protects the clamp below: with no stakes its upper bound would be
        // -1, under its lower bound of 0, which std::clamp does not allow.
        return -1;
    }
    if (position >= 0 && position < count) return position;
    // With 3 stakes, position 5 becomes 2 and position -1 becomes 0.
    const int index = std::clamp(position, 0, count - 1);
    Halvoran::Log::Error(Halvoran::Text::FormatWith("{0}: stake {1} is outside the {2} stakes of the {3} mode; stake {4} is played.",
                                                    requester, position, count, GameModeNamesName(mode.GameModeName),
                                                    index));
    return index;
}

std::string StakeArenaId(const GameModeStake& stake, std::size_t arenaIndex, const char* requester) {
    // The index is unsigned, so the upper bound is the only one to test. With one arena in the
    // list, index 0 returns its id and index 1 ends in the error line.
    if (arenaIndex < stake.AvailableArenas.size()) return stake.AvailableArenas[arenaIndex].ArenaId;
    Halvoran::Log::Error(Halvoran::Text::FormatWith("{0}: the stake has no arena {1}; it holds {2}.", requester,
                                                    static_cast<int>(arenaIndex),
                                                    static_cast<int>(stake.AvailableArenas.size())));
    return {};
}

std::shared_ptr<AiForcedThrows> ForcedThrows(const ::Services::UserSaveDataService* userSaveData,
                                             const AiConfigsProviderService* aiConfigs, int venueId) {
    // Without the AI configs there is no plan at all. Missing save data is milder: the lookup goes
    // on with 0 matches and a streak of 0.
    if (!aiConfigs) return nullptr;
    const int matchNo = userSaveData ? userSaveData->GetMatchesOnArena(venueId) : 0;
    const int streak = userSaveData ? userSaveData->GetLoseOrDrawStreak() : 0;
    return aiConfigs->GetPredefinedAiThrowData(venueId, matchNo, streak);
}

void FireStandardStart(Dalvo::IEventBus* eventBus, const GameMode& mode, int stakePosition,
                       const GameplayPlayersStartData& startData, const char* requester) {
    // The stake is settled before the bus is tested, so a position out of range is logged even
    // when there is no bus to fire on.
    const int stake = StakeIndex(mode, stakePosition, requester);
    if (stake < 0 || !eventBus) return;
    auto request = std::make_shared<StartGameRequestEvent>();
    // The index is zero or more at this point, so the cast keeps its value. Index 0 picks the
    // stake's first arena.
    request->ArenaId = StakeArenaId(mode.Stakes[static_cast<std::size_t>(stake)], 0, requester);
    request->startingNo = 0;
    request->gameModeName = GameModeNames::Standard;
    request->forcePlayerStart = startData.forcePlayerStart;
    request->forcedAiThrows = startData.aiForcedThrows;
    eventBus->Fire(request);
}

}  // namespace Game::MatchStartRecords
