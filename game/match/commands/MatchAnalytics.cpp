/*
 * Gathers what analytics is told about a finished round and sends it. ReadRoundCompleted only
 * reads the match state, with GetEquippedCharacter adding the hero, while SendRoundCompleted
 * reports and then clears the throw attempts. The two are separate so that a caller can change the
 * state in between, as EndRound does with the round index.
 */
#include "game/match/commands/MatchAnalytics.h"

#include "backend/inventory/IInventoryService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/services/UserSaveDataService.h"
#include "framework/reflection/EnumDescription.h"
#include "game/simulation/factories/CharacterLoader.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Game {

EquippedCharacter GetEquippedCharacter(const Halvoran::GameBackend::IInventoryService* inventory) {
    EquippedCharacter character;
    if (!inventory) return character;
    character.itemId = inventory->GetCurrentEquippedItemIdByType(CharacterLoader::CharacterType);
    // With nothing equipped, both id and level keep their defaults. An equipped item without owned
    // data keeps its id and the default level.
    if (character.itemId.empty()) return character;
    if (const auto* owned = inventory->GetOwnedItemData(character.itemId)) character.level = owned->level;
    return character;
}

RoundCompletedEventData ReadRoundCompleted(const GameplayStateData& state,
                                           const Services::UserSaveDataService* userSaveData,
                                           const Halvoran::GameBackend::IInventoryService* inventory) {
    const EquippedCharacter character = GetEquippedCharacter(inventory);
    RoundCompletedEventData report;
    report.result = Halvoran::Reflection::EnumMemberName(state.WhoIsWinning());
    report.points = state.GetPointsSum(PlayerType::Player, true);
    report.opponent_points = state.GetPointsSum(PlayerType::Opponent, true);
    report.isAi = true;
    // The round is that of the side throwing now, so the report has to be read before the next
    // possession changes the thrower.
    report.round_id = state.GetRound(state.WhoThrowsNow);
    report.gameBasicEvent.hero = character.itemId;
    report.gameBasicEvent.hero_level = character.level;
    report.gameBasicEvent.tour_id = 0;
    // Falls back to 0 matches without save data.
    report.gameBasicEvent.attemptArena = userSaveData ? userSaveData->GetMatchesOnArena(0) : 0;
    report.gameBasicEvent.gameMode = static_cast<int>(GameModeNames::Standard);
    return report;
}

void SendRoundCompleted(AnalyticsEventsWrapper* analytics, const RoundCompletedEventData& report,
                        GameplayStateData& state) {
    if (analytics) {
        analytics->RoundCompleted(report);
        // Has to come before the clearing below, which empties the attempts it sends.
        analytics->RoundCompletedWithThrows(state.throwAttempts, false);
    }
    // Cleared even without analytics, so one round's attempts do not run into the next.
    state.ClearThrowAttempts();
}

}  // namespace Game
