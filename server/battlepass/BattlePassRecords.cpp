/*
 * Turns the stored pass into the one that holds at the title's clock. Load takes the stored record
 * or a new one and passes it through Roll, which handles the season first and the tokens second.
 * Roll stores only the season mark in the title's own record; the rolled pass goes back to the
 * caller, who has to store it for the changes to last.
 */
#include "server/battlepass/BattlePassRecords.h"

#include "server/battlepass/BattlePassRules.h"
#include "server/economy/PlayerRecords.h"

namespace Server::BattlePass {

namespace {

using nlohmann::json;
using Halvoran::DateTime;
using Economy::BoolField;
using Economy::IntField;

}  // namespace

std::string TimeText(DateTime value) { return value.ToString("s"); }

DateTime TokensTime(const json& record) {
    const auto found = record.find("lastTokensCalculationTime");
    DateTime parsed;
    if (found == record.end() || !found->is_string() ||
        !DateTime::TryParseExact(found->get<std::string>(), "s", parsed))
        return DateTime::MinValue;
    // The "s" text carries no zone, so the parsed value is marked as UTC to match the clock it is
    // compared with.
    return DateTime::SpecifyKind(parsed, Halvoran::DateTimeKind::Utc);
}

json NewUserRecord(const BattlePassTable& pass) {
    return json{{"experience", 0},
                {"level", 0},
                {"isPremiumActive", false},
                {"claimedFreeRewards", json::array()},
                {"claimedPremiumRewards", json::array()},
                {"tokens", pass.maxTokens},
                {"lastTokensCalculationTime", nullptr},
                {"premiumActiveTimes", 0}};
}

void KeepRolled(ITitleStore& store, const std::string& playerId, const std::string& key, const json& record) {
    if (store.HasPlayedRecords(playerId))
        store.PutRecord(playerId, key, record.dump());
    else
        store.PutDefaultRecord(playerId, key, record.dump());
}

json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, json record) {
    const BattlePassTable& pass = tables.battlePass;
    if (!pass.Defined() || !record.is_object()) return record;
    const DateTime now(store.Now(), Halvoran::DateTimeKind::Utc);
    // A pass dated by nobody yet is a new one: its tokens count from now.
    if (!record.contains("lastTokensCalculationTime") || !record["lastTokensCalculationTime"].is_string())
        record["lastTokensCalculationTime"] = TimeText(now);

    // Season ids start at 1, so 0 can stand below for a record that has no season yet.
    const int season = static_cast<int>(Rules::SeasonIndex(pass, now)) + 1;
    json own = Economy::LoadRecord(store, playerId, TitleRecordKey);
    // A pass from before the title kept seasons belongs to the running one.
    if (IntField(own, "seasonId", season) != season) {
        // The reset comes before the tokens regenerate, so a pass that was premium last season is
        // refreshed against the plain cap.
        record["experience"] = 0;
        record["level"] = 0;
        record["claimedFreeRewards"] = json::array();
        record["claimedPremiumRewards"] = json::array();
        record["isPremiumActive"] = false;
    }
    // Without a seasonId the check above falls back to the running season and resets nothing,
    // while this one falls back to 0 and so writes the id down.
    if (IntField(own, "seasonId", 0) != season) {
        own["seasonId"] = season;
        KeepRolled(store, playerId, TitleRecordKey, own);
    }

    Rules::TokenState tokens{IntField(record, "tokens"), TokensTime(record)};
    if (Rules::RefreshTokens(pass, BoolField(record, "isPremiumActive"), tokens, now)) {
        record["tokens"] = tokens.tokens;
        record["lastTokensCalculationTime"] = TimeText(tokens.lastTokensCalculationTime);
    }
    return record;
}

json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    json record = store.GetRecord(playerId, UserRecordKey) ? Economy::LoadRecord(store, playerId, UserRecordKey)
                                                           : NewUserRecord(tables.battlePass);
    // A stored record without any fields counts as a new pass too.
    if (record.empty()) record = NewUserRecord(tables.battlePass);
    return Roll(store, playerId, tables, std::move(record));
}

}  // namespace Server::BattlePass
