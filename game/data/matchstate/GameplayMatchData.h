#pragma once

#include <memory>
#include <optional>

#include "backend/records/InventoryUserData.h"
#include "backend/records/MatchData.h"
#include "backend/records/UserData.h"
#include "framework/reflection/FieldList.h"
#include "game/data/ai/AiForcedThrows.h"
#include "game/framework/injection/DIContext.h"

namespace Game {

// One side of a match: who plays it, whether the device does, and its equipment.
struct GameplayPlayerData {
    std::shared_ptr<Halvoran::GameBackend::MatchUserData> userData;
    bool isAI = false;
    std::shared_ptr<Halvoran::GameBackend::InventoryUserData> inventoryData;

    HALVORAN_FIELDS(GameplayPlayerData) {
        HALVORAN_FIELD(userData);
        HALVORAN_FIELD(isAI);
        HALVORAN_FIELD(inventoryData);
    }
};

// The facts of a match, copied from the starter's data when the match initializes.
struct GameplayMatchData {
    int ArenaId = 0;
    bool FriendlyBattle = false;
    bool IsSpecialEvent = false;
    bool localCoOp = false;
    // One player only: the match ends after the player's final round.
    bool IsSolo = false;
    // None when the starter gives none.
    std::shared_ptr<Halvoran::GameBackend::MatchData> matchData;

    HALVORAN_FIELDS(GameplayMatchData) {
        HALVORAN_FIELD(ArenaId);
        HALVORAN_FIELD(FriendlyBattle);
        HALVORAN_FIELD(IsSpecialEvent);
        HALVORAN_FIELD(localCoOp);
        HALVORAN_FIELD(IsSolo);
        HALVORAN_FIELD(matchData);
    }
};

// What a match starter hands over to the match, kept in the global context until the next
// starter replaces it. Both sides are the very objects the match's state then holds.
struct GameplayPlayersStartData {
    bool shouldWaitForConnection = false;
    bool forcePlayerStart = false;
    std::shared_ptr<AiForcedThrows> aiForcedThrows;
    int ArenaId = 0;
    bool FriendlyBattle = false;
    bool IsSpecialEvent = false;
    bool localCoOp = false;
    bool IsSolo = false;
    std::shared_ptr<GameplayPlayerData> playerData = std::make_shared<GameplayPlayerData>();
    std::shared_ptr<GameplayPlayerData> opponentData = std::make_shared<GameplayPlayerData>();
    std::shared_ptr<Halvoran::GameBackend::MatchData> matchData;

    HALVORAN_FIELDS(GameplayPlayersStartData) {
        HALVORAN_FIELD(shouldWaitForConnection);
        HALVORAN_FIELD(forcePlayerStart);
        HALVORAN_FIELD(aiForcedThrows);
        HALVORAN_FIELD(ArenaId);
        HALVORAN_FIELD(FriendlyBattle);
        HALVORAN_FIELD(IsSpecialEvent);
        HALVORAN_FIELD(localCoOp);
        HALVORAN_FIELD(IsSolo);
        HALVORAN_FIELD(playerData);
        HALVORAN_FIELD(opponentData);
        HALVORAN_FIELD(matchData);
    }
};

// The object that names the match's context: everything registered for a match is registered
// under GameContext.
struct GameplayContextsHolder {
    Dalvo::DIContext GameContext;
    // Nothing sets these two.
    Dalvo::DIContext PlayerContext;
    Dalvo::DIContext OpponentContext;
};

}  // namespace Game
