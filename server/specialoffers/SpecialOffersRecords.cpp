/*
 * Decides which special offers run for a player and keeps the record that lists them. Roll first
 * drops the runs that are over, then fires the matches trigger and the arena trigger, each of
 * which starts the offers tied to it in the table. The highest venue seen lives in a separate
 * title record that Roll saves itself, while the offers record is only returned. A caller must
 * therefore Save the result: once the venue is stored, a later Roll does not fire for it again.
 */
#include "server/specialoffers/SpecialOffersRecords.h"

#include <algorithm>
#include <optional>

#include "base/time/DateTime.h"
#include "server/economy/ChestDraws.h"
#include "server/economy/PlayerRecords.h"

namespace Server::SpecialOffers {

namespace {

using nlohmann::json;
using Economy::IntField;

Halvoran::DateTime At(Ticks ticks) { return Halvoran::DateTime(ticks, Halvoran::DateTimeKind::Utc); }

// The text form of the offers' trigger times ("yyyy-MM-dd HH:mm:ss.fffffff").
std::string TriggerTime(Ticks ticks) { return At(ticks).ToString("yyyy-MM-dd HH:mm:ss.fffffff"); }

// Gives nothing for an entry that is not an object, or whose start is not a text or does not
// parse; Roll then drops the run.
std::optional<Ticks> StartOf(const json& offer) {
    if (!offer.is_object() || !offer["LogicStartDate"].is_string()) return std::nullopt;
    Halvoran::DateTime start;
    // The stored text names no zone, so AssumeUniversal reads "2024-05-01T12:00:00" as noon UTC
    // and not as local time.
    if (!Halvoran::DateTime::TryParse(offer["LogicStartDate"].get<std::string>(), start,
                                      Halvoran::DateTimeStyles::AssumeUniversal | Halvoran::DateTimeStyles::AdjustToUniversal))
        return std::nullopt;
    return start.Ticks();
}

bool Fired(json& record, const std::string& trigger) {
    // The record is taken as non-const because ListOf may have to create the list.
    const json& triggers = ListOf(record, "triggersList");
    return std::any_of(triggers.begin(), triggers.end(), [&](const json& entry) {
        return entry.is_object() && entry.value("Trigger", std::string()) == trigger;
    });
}

bool IsRunning(json& record, const std::string& offerId) {
    // Looks only at current runs, so an offer whose run has ended can be started again, whereas
    // Fired stays true after the run is over.
    const json& offers = ListOf(record, "currentOffers");
    return std::any_of(offers.begin(), offers.end(), [&](const json& offer) {
        return offer.is_object() && offer.value("OfferId", std::string()) == offerId;
    });
}

// Starts a run of every offer of the trigger that is not running, and records the trigger.
void Fire(json& record, const TitleTables& tables, std::string_view trigger, Ticks now) {
    bool started = false;
    for (const auto& offer : tables.specialOffers.offers) {
        if (offer.trigger != trigger || IsRunning(record, offer.offerId)) continue;
        ListOf(record, "currentOffers")
            .push_back(json{{"OfferId", offer.offerId},
                            {"BuyCount", 0},
                            {"Used", false},
                            {"LogicStartDate", At(now).ToString("s")},
                            {"WasSeen", false}});
        started = true;
    }
    // A trigger that started nothing is not recorded. For the matches trigger this means that a
    // later Roll tries again, for instance when the table had no offer for it.
    if (!started) return;
    json& triggers = ListOf(record, "triggersList");
    // Each trigger keeps one entry: a repeated firing replaces the old times instead of adding a
    // second entry.
    const auto found = std::find_if(triggers.begin(), triggers.end(), [&](const json& entry) {
        return entry.is_object() && entry.value("Trigger", std::string()) == trigger;
    });
    const json entry{{"Trigger", std::string(trigger)}, {"TimeTriggered", TriggerTime(now)},
                     {"RealStartTimeTriggered", TriggerTime(now)}};
    if (found == triggers.end())
        triggers.push_back(entry);
    else
        *found = entry;
}

}  // namespace

json& ListOf(json& record, const char* key) {
    // Indexing needs an object or null and adds a missing key as null, which then becomes the
    // empty list. A value of another type is replaced and lost. The returned reference holds until
    // the record is moved or destroyed.
    if (!record[key].is_array()) record[key] = json::array();
    return record[key];
}

json NewUserRecord() {
    return json{{"currentOffers", json::array()},      {"purchaseHistory", json::array()},
                {"offersShown", json::array()},        {"offersBoughtOut", json::array()},
                {"offersGroupsDenied", json::array()}, {"offersSeenDates", json::array()},
                {"sevenDaysSessionsDates", json::array()}, {"lastSeenOfferDate", ""},
                {"triggersList", json::array()}};
}

int ReportedMatches(ITitleStore& store, const std::string& playerId) {
    const json profile = Economy::LoadRecord(store, playerId, Economy::ProfileRecordKey);
    // All three outcomes count alike: 4 won, 3 lost and 1 drawn make 8.
    return IntField(profile, "matchesWon") + IntField(profile, "matchesLost") + IntField(profile, "matchesDraw");
}

json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, json record) {
    if (!record.is_object()) record = NewUserRecord();
    const Ticks now = store.Now();
    const SpecialOffersTable& table = tables.specialOffers;

    // A run ends when its hours are up, or when the catalogue no longer holds its offer.
    json& offers = ListOf(record, "currentOffers");
    json running = json::array();
    for (const json& offer : offers) {
        const SpecialOfferRow* row = offer.is_object() ? table.Offer(offer.value("OfferId", std::string())) : nullptr;
        const auto start = StartOf(offer);
        if (!row || !start) continue;
        // A run of 24 hours started on 1 May at 12:00 still runs at 11:59 the next day and is over
        // at 12:00 exactly.
        const auto end = At(*start).AddHours(row->durationHours).Ticks();
        if (now < end) running.push_back(offer);
    }
    // Ended runs have to be gone before the triggers are looked at, or IsRunning would keep the
    // same offer from starting anew in this pass.
    offers = std::move(running);

    // The matches offer runs once in a player's life.
    const std::string matches(SpecialOffersTable::MatchesTrigger);
    // The cheap test comes first, so the profile is not loaded once the trigger has fired. A
    // negative minimum turns the offer off.
    if (!Fired(record, matches) && table.minimumGamesToSeeOffer >= 0 &&
        ReportedMatches(store, playerId) >= table.minimumGamesToSeeOffer)
        Fire(record, tables, matches, now);

    // Every player starts at the first venue, which is no new arena; the record is written only
    // when play moved him higher, so a read alone never stores anything of his.
    json titleRecord = Economy::LoadRecord(store, playerId, TitleRecordKey);
    const int venue = Economy::PlayerVenue(store, playerId, tables);
    // A jump over several venues fires once: from 1 stored to 3 reached, the trigger fires a
    // single time and 3 is kept. A lower venue later changes nothing, so climbing back up does not
    // fire again.
    if (venue > IntField(titleRecord, "highestVenueId")) {
        Fire(record, tables, SpecialOffersTable::ArenaTrigger, now);
        // The venue counts as seen even when Fire started nothing because its offers were still
        // running.
        titleRecord["highestVenueId"] = venue;
        Economy::SaveRecord(store, playerId, TitleRecordKey, titleRecord);
    }
    return record;
}

json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    json record = Economy::LoadRecord(store, playerId, UserRecordKey);
    // Both null and an empty object count as empty, so either one gives a new record.
    if (record.empty()) record = NewUserRecord();
    return Roll(store, playerId, tables, std::move(record));
}

void Save(ITitleStore& store, const std::string& playerId, const json& record) {
    Economy::SaveRecord(store, playerId, UserRecordKey, record);
}

}  // namespace Server::SpecialOffers
