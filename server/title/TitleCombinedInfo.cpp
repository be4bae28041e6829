/*
 * Gathers from the database what a login can answer about a player: Read fills the payload with
 * the sections the request asks for, and ReadTreatment places the player in a variant of the
 * title's experiment. Read fetches the data version first, then runs one reader for each section
 * whose flag is set and stops at the first that fails. The readers fill their target directly, so
 * after false it may be half filled and must not be sent. Nothing here takes the title's lock, so
 * the caller must hold it.
 */
#include "server/title/TitleCombinedInfo.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/text/Utf8.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleTables.h"

namespace Server::TitleCombinedInfo {

using namespace TitleStorage;

namespace {

// NULL becomes no time at all; read as a number it would pass for a real date.
std::optional<DateTime> TimeOf(const Statement& row, int column) {
    if (row.IsNull(column)) return std::nullopt;
    return DateTime(row.Int(column), Halvoran::DateTimeKind::Utc);
}

bool ReadAccountInfo(sqlite3* db, const std::string& playFabId, ClientModels::UserAccountInfo& info) {
    info.PlayFabId = playFabId;
    {
        // The LEFT JOIN keeps an account that has no player_profiles row; an inner join would
        // return nothing for it and fail the read.
        Statement account(db,
                          "SELECT a.created, a.last_login, p.display_name FROM accounts a "
                          "LEFT JOIN player_profiles p ON p.playfab_id = a.playfab_id WHERE a.playfab_id = ?");
        account.Bind(1, playFabId);
        if (account.Step() != SQLITE_ROW) return false;
        info.Created = TimeOf(account, 0);
        // Uses info.Created, so that has to be set first.
        info.TitleInfo = ClientModels::UserTitleInfo{account.Text(2), info.Created, TimeOf(account, 1)};
    }
    Statement identities(db, "SELECT kind, identity FROM identities WHERE playfab_id = ?");
    identities.Bind(1, playFabId);
    int step;
    while ((step = identities.Step()) == SQLITE_ROW) {
        std::string identity = identities.Text(1);
        // The cases are the stored numbers of IdentityKind. A number outside them matches no case,
        // and the identity is skipped without an error.
        switch (static_cast<Title::IdentityKind>(identities.Int(0))) {
            case Title::IdentityKind::CustomId: info.CustomIdInfo = {std::move(identity)}; break;
            case Title::IdentityKind::AndroidDeviceId: info.AndroidDeviceInfo = {std::move(identity)}; break;
            case Title::IdentityKind::GoogleAccount: info.GoogleInfo = {std::move(identity)}; break;
            case Title::IdentityKind::GooglePlayGames: info.GooglePlayGamesInfo = {std::move(identity)}; break;
        }
    }
    return step == SQLITE_DONE;
}

// The two ids are filled in any case; the rest needs its flag in the constraints, and without
// constraints the database is not asked.
bool ReadProfile(sqlite3* db, const std::string& playFabId,
                 const std::optional<ClientModels::PlayerProfileViewConstraints>& constraints,
                 ClientModels::PlayerProfileModel& profile) {
    profile.PlayerId = playFabId;
    profile.TitleId = Title::TitleId();
    if (!constraints) return true;
    {
        Statement row(db,
                      "SELECT a.created, a.last_login, p.display_name, p.avatar_url FROM accounts a "
                      "LEFT JOIN player_profiles p ON p.playfab_id = a.playfab_id WHERE a.playfab_id = ?");
        row.Bind(1, playFabId);
        if (row.Step() != SQLITE_ROW) return false;
        if (constraints->ShowCreated) profile.Created = TimeOf(row, 0);
        if (constraints->ShowLastLogin) profile.LastLogin = TimeOf(row, 1);
        if (constraints->ShowDisplayName) profile.DisplayName = row.Text(2);
        if (constraints->ShowAvatarUrl) profile.AvatarUrl = row.Text(3);
    }
    // The title knows no player's whereabouts beyond the country it keeps for the account.
    if (constraints->ShowLocations) {
        // No row means the default country. A failed step must not be taken for that, or a storage
        // error would answer with the wrong country.
        Statement country(db, "SELECT country FROM player_countries WHERE playfab_id = ?");
        const int step = country.Bind(1, playFabId).Step();
        if (step != SQLITE_ROW && step != SQLITE_DONE) return false;
        ClientModels::LocationModel location;
        location.CountryCode = step == SQLITE_ROW ? country.Text(0) : TitleTables::Current()->profile.defaultCountry;
        if (!location.CountryCode.empty()) profile.Locations.push_back(std::move(location));
    }
    if (constraints->ShowTags) {
        Statement tags(db, "SELECT tag FROM player_tags WHERE playfab_id = ? ORDER BY tag");
        tags.Bind(1, playFabId);
        int step;
        while ((step = tags.Step()) == SQLITE_ROW) profile.Tags.push_back({tags.Text(0)});
        if (step != SQLITE_DONE) return false;
    }
    return true;
}

// An empty key list means every key. A listed key the title does not have is simply missing from
// the answer.
bool ReadTitleData(sqlite3* db, const std::vector<std::string>& keys, std::map<std::string, std::string>& titleData) {
    const std::set<std::string> wanted(keys.begin(), keys.end());
    Statement rows(db, "SELECT key, value FROM title_data");
    int step;
    while ((step = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        if (wanted.empty() || wanted.contains(key)) titleData[std::move(key)] = rows.Text(1);
    }
    return step == SQLITE_DONE;
}

// What a user-data value that is not text holds, for the error line; empty for text.
std::string NotText(const Statement& row, int column, const std::string& value) {
    // The default case takes text and blobs alike: either passes when making it well formed
    // changes nothing, so a blob of proper UTF-8 counts as text.
    switch (sqlite3_column_type(row.Get(), column)) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_NULL: return "nothing";
        default: return Halvoran::Text::Utf8::ToWellFormed(value) == value ? std::string() : "bytes that are not UTF-8";
    }
}

bool ReadUserData(sqlite3* db, const std::string& playFabId, const std::vector<std::string>& keys,
                  std::map<std::string, ClientModels::UserDataRecord>& userData) {
    const std::set<std::string> wanted(keys.begin(), keys.end());
    Statement rows(db, "SELECT key, value, permission, last_updated FROM user_data WHERE playfab_id = ?");
    rows.Bind(1, playFabId);
    int step;
    while ((step = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        // Filtered before the value is judged, so a damaged record outside the requested keys is
        // not logged.
        if (!wanted.empty() && !wanted.contains(key)) continue;
        std::string value = rows.Text(1);
        // User data is text on the wire. A record that is not (an old or foreign writer's) is
        // damage of that record alone: the game receives its text form, judges it as the damaged
        // record it is and keeps it; the title leaves it as stored for whoever repairs it.
        if (const std::string holds = NotText(rows, 1, value); !holds.empty()) {
            State().LogError("Title: the record '" + key + "' of the player '" + playFabId + "' is not text (it holds " +
                             holds + "); the game receives its text form and the record stays as stored.");
            value = Halvoran::Text::Utf8::ToWellFormed(value);
        }
        userData[std::move(key)] = {std::move(value), DateTime(rows.Int(3), Halvoran::DateTimeKind::Utc),
                                    static_cast<ClientModels::UserDataPermission>(rows.Int(2))};
    }
    return step == SQLITE_DONE;
}

// The login's wallet is the title's: every code of the title's wallet and of its configured
// currencies, at the player's balance or, for a code he never held, the starting amount. PlayFab's
// wire form is 32-bit; a 64-bit balance beyond it is answered at the top of the range (the
// client never holds such a balance through the title's own grants).
bool ReadCurrencies(sqlite3* db, const std::string& playFabId, std::map<std::string, std::int32_t>& balances) {
    // Filled in three layers, each overwriting the one before: starting wallet, configured
    // currencies, the player's balances. A code with 100, 250 and a held 30 ends at 30; without a
    // held balance it ends at 250. Another order could hide what the player has.
    std::map<std::string, std::int64_t> wallet;
    for (const auto& [code, amount] : TitleTables::Current()->wallet.newAccount) wallet[code] = amount;
    Statement configured(db, "SELECT code, initial_deposit FROM title_currencies");
    int step;
    while ((step = configured.Step()) == SQLITE_ROW) wallet[configured.Text(0)] = configured.Int(1);
    if (step != SQLITE_DONE) return false;
    Statement held(db, "SELECT code, balance FROM user_currencies WHERE playfab_id = ?");
    held.Bind(1, playFabId);
    while ((step = held.Step()) == SQLITE_ROW) wallet[held.Text(0)] = held.Int(1);
    if (step != SQLITE_DONE) return false;
    // A balance of 3,000,000,000 is answered as 2,147,483,647; the cast without the clamp would
    // give -1,294,967,296. One below the range is answered at the bottom.
    for (const auto& [code, balance] : wallet)
        balances[code] = static_cast<std::int32_t>(std::clamp<std::int64_t>(balance, INT32_MIN, INT32_MAX));
    return true;
}

}  // namespace

// emplace creates a section just before its reader runs, so one not requested stays absent, while
// one requested without data is present and empty.
bool Read(sqlite3* db, const std::string& playFabId, const ClientModels::GetPlayerCombinedInfoRequestParams& request,
          ClientModels::GetPlayerCombinedInfoResultPayload& payload) {
    {
        // Read whatever the request asks for; it doubles as the check that the account exists.
        Statement version(db, "SELECT data_version FROM accounts WHERE playfab_id = ?");
        version.Bind(1, playFabId);
        if (version.Step() != SQLITE_ROW) return false;
        payload.UserDataVersion = static_cast<std::uint32_t>(version.Int(0));
    }
    if (request.GetUserAccountInfo && !ReadAccountInfo(db, playFabId, payload.AccountInfo.emplace())) return false;
    if (request.GetPlayerProfile &&
        !ReadProfile(db, playFabId, request.ProfileConstraints, payload.PlayerProfile.emplace()))
        return false;
    if (request.GetTitleData && !ReadTitleData(db, request.TitleDataKeys, payload.TitleData.emplace())) return false;
    if (request.GetUserData && !ReadUserData(db, playFabId, request.UserDataKeys, payload.UserData.emplace()))
        return false;
    if (request.GetUserVirtualCurrency) {
        if (!ReadCurrencies(db, playFabId, payload.UserVirtualCurrency.emplace())) return false;
        // None of the title's currencies recharges by itself.
        payload.UserVirtualCurrencyRechargeTimes.emplace();
    }
    return true;
}

// The variant follows from the player id and the ordered list alone; nothing is stored for the
// player. Adding or removing a variant can therefore move him to another.
bool ReadTreatment(sqlite3* db, const std::string& playFabId, ClientModels::TreatmentAssignment& treatment) {
    std::vector<std::string> variants;
    {
        // The order is part of the result, since the hash picks a position; the name settles equal
        // ordinals.
        Statement rows(db, "SELECT variant FROM title_variants ORDER BY ordinal, variant");
        int step;
        while ((step = rows.Step()) == SQLITE_ROW) variants.push_back(rows.Text(0));
        if (step != SQLITE_DONE) return false;
    }
    // Without variants there is no experiment: the call succeeds and the assignment stays as it
    // was given.
    if (variants.empty()) return true;
    // FNV-1a: the same on every platform and run, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    // The product wraps at 64 bits, as unsigned arithmetic defines. A signed char would widen
    // bytes above 127 as negative numbers and change the hash.
    for (unsigned char c : playFabId) hash = (hash ^ c) * 1099511628211ull;
    // The id "a" hashes to 0xaf63dc4c8601ec8c, which picks index 0 of two variants but index 1 of
    // three.
    const std::string& variant = variants[hash % variants.size()];
    treatment.Variants.push_back(variant);
    Statement variables(db, "SELECT name, value FROM title_variant_variables WHERE variant = ? ORDER BY name");
    variables.Bind(1, variant);
    int step;
    while ((step = variables.Step()) == SQLITE_ROW) treatment.Variables.push_back({variables.Text(0), variables.Text(1)});
    // A variant without variables is still named in Variants and is no failure.
    return step == SQLITE_DONE;
}

}  // namespace Server::TitleCombinedInfo
