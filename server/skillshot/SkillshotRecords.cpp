/*
 * Keeps a player's skillshot event state in two JSON records, the one the client reads and the
 * title's own. Load fetches the client's record, or builds a new one, and passes it through Roll,
 * which opens a fresh period once the stored end has come. Roll saves the title record itself but
 * only returns the client's record, so a caller that wants to keep the rolled state has to save
 * it, as AddPremiumCharges does.
 */
#include "server/skillshot/SkillshotRecords.h"

#include <limits>

#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"

namespace Server::Skillshot {

namespace {

using nlohmann::json;
using Economy::IntField;

// The end of the period that holds now (the start of the next), on the title's clock.
Ticks NextReset(Ticks now, const SkillshotTable& event) {
    // The division truncates toward zero, so now must not lie before originTicks; Roll returns
    // early in that case. With a period of 100 ticks from origin 0, now 250 gives (2 + 1) * 100 =
    // 300, and now 300 gives 400, because a boundary belongs to the period it opens.
    const std::int64_t length = static_cast<std::int64_t>(event.resetTime) * TicksPerSecond;
    return event.originTicks + ((now - event.originTicks) / length + 1) * length;
}

std::int64_t StoredNext(const json& record) {
    const auto found = record.find("nextSkillshotTicks");
    // A missing or non-integer time reads as 0, which Roll takes for a period that has ended.
    return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

}  // namespace

json NewUserRecord(const TitleTables& tables) {
    return json{{"currentSkillshotAd", ""},
                {"nextSkillshotTicks", 0},
                {"premiumChargesLeft", tables.skillshot.freePremiumCharges},
                {"adChargesLeft", 0},
                {"adsLeftToWatch", 0},
                {"claimedRewards", json::array()},
                {"pendingReward", nullptr}};
}

std::string AdStep(const TitleTables& tables, int adsLeftToWatch) {
    if (adsLeftToWatch <= 0) return {};
    // With 3 advertisements a period, 3 left gives "ad_1" and 1 left gives "ad_3".
    return "ad_" + std::to_string(tables.skillshot.adsPerPeriod - adsLeftToWatch + 1);
}

json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, json record) {
    const SkillshotTable& event = tables.skillshot;
    if (!event.Defined() || !record.is_object()) return record;
    const Ticks now = store.Now();
    if (now < event.originTicks) {
        // With the start stored as the next reset, the first Roll at or after it opens a period.
        record["nextSkillshotTicks"] = event.originTicks;
        return record;
    }
    if (StoredNext(record) > now) return record;
    record["nextSkillshotTicks"] = NextReset(now, event);
    // Charges are set, not added, so unused ones and skipped periods do not pile up.
    record["adChargesLeft"] = event.freeAdCharges;
    record["adsLeftToWatch"] = event.adsPerPeriod;
    record["currentSkillshotAd"] = AdStep(tables, event.adsPerPeriod);
    record["claimedRewards"] = json::array();
    record["pendingReward"] = nullptr;
    record["premiumChargesLeft"] = IntField(record, "premiumChargesLeft");
    json title = LoadTitleRecord(store, playerId);
    // Written only when there is something to clear; a started "run" is left in place across the
    // reset.
    if (!title["pending"].empty()) {
        title["pending"] = json::array();
        Economy::SaveRecord(store, playerId, TitleRecordKey, title);
    }
    return record;
}

json LoadTitleRecord(ITitleStore& store, const std::string& playerId) {
    json title = Economy::LoadRecord(store, playerId, TitleRecordKey);
    if (!title["pending"].is_array()) title["pending"] = json::array();
    if (!title.contains("run")) title["run"] = nullptr;
    return title;
}

json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    json record = Economy::LoadRecord(store, playerId, UserRecordKey);
    if (record.empty()) record = NewUserRecord(tables);
    return Roll(store, playerId, tables, std::move(record));
}

json AddPremiumCharges(ITitleStore& store, const std::string& playerId, const TitleTables& tables, std::int64_t count) {
    json record = Load(store, playerId, tables);
    const std::int64_t charges = static_cast<std::int64_t>(IntField(record, "premiumChargesLeft")) + count;
    // The sum is made in 64 bits, so 2147483647 + 1 shows as too large instead of wrapping. The
    // throw comes before the save of the charges.
    if (count < 1 || charges > std::numeric_limits<std::int32_t>::max())
        throw Economy::GrantError("Skillshot charges of a count out of range");
    record["premiumChargesLeft"] = charges;
    Economy::SaveRecord(store, playerId, UserRecordKey, record);
    return record;
}

}  // namespace Server::Skillshot
