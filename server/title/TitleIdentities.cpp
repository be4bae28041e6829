/*
 * Finds or creates the account behind an identity and changes which identities an account holds.
 * Login, Link and Unlink each lock the title's state and work in one transaction, returning early
 * on an error so that a later Commit is not reached. The variants that take a server auth code
 * redeem it first, outside that lock, and pass the identity it names to Login or Link. Sessions
 * are kept in the state's map by ticket, not in the database. Link and MoveIdentities keep an
 * account to one identity of each kind by deleting before they add.
 */
#include <sqlite3.h>

#include <functional>
#include <variant>

#include "server/title/Title.h"
#include "server/title/TitleCombinedInfo.h"
#include "server/title/TitleStorage.h"

// The title's identity rules: logins, links and unlinks of the identities an account holds.
namespace Server {

using namespace TitleStorage;

namespace {

using Kind = Title::IdentityKind;

// Both Google kinds name the code's field, because the caller sends a code and never the identity
// itself. The return after the switch serves a value outside the enumerators.
const char* RequestFieldOf(Kind kind) {
    switch (kind) {
        case Kind::CustomId: return "CustomId";
        case Kind::AndroidDeviceId: return "AndroidDeviceId";
        case Kind::GooglePlayGames:
        case Kind::GoogleAccount: return "ServerAuthCode";
    }
    return "Identity";
}

// How an identity is named in the answers' texts.
std::string Described(Kind kind) {
    switch (kind) {
        case Kind::CustomId: return "custom id";
        case Kind::AndroidDeviceId: return "Android device id";
        case Kind::GooglePlayGames: return "Google Play Games account";
        case Kind::GoogleAccount: return "Google account";
    }
    return "identity";
}

// The account that holds the identity: empty when none does; nullopt when the storage failed.
std::optional<std::string> HolderOf(sqlite3* db, Kind kind, const std::string& identity) {
    Statement find(db, "SELECT playfab_id FROM identities WHERE kind = ? AND identity = ?");
    // The kind is stored as its number, so renumbering the enumerators would make existing rows
    // mean another kind.
    find.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, identity);
    const int step = find.Step();
    if (step == SQLITE_ROW) return find.Text(0);
    if (step == SQLITE_DONE) return std::string();
    return std::nullopt;
}

// The account's identity of that kind: empty when it has none; nullopt when the storage failed.
std::optional<std::string> IdentityOf(sqlite3* db, const std::string& playFabId, Kind kind) {
    // One row is enough, since an account holds at most one identity of a kind.
    Statement find(db, "SELECT identity FROM identities WHERE playfab_id = ? AND kind = ? LIMIT 1");
    find.Bind(1, playFabId).Bind(2, static_cast<std::int64_t>(kind));
    const int step = find.Step();
    if (step == SQLITE_ROW) return find.Text(0);
    if (step == SQLITE_DONE) return std::string();
    return std::nullopt;
}

// An empty title id passes as this title's own; only a different, non-empty one is refused.
std::optional<PlayFabError> CheckTitle(const std::string& titleId) {
    if (titleId.empty() || titleId == Title::TitleId()) return std::nullopt;
    return MakeError(400, "BadRequest", PlayFabErrorCode::InvalidTitleId,
                     "The title id '" + titleId + "' is not this title's.");
}

// The identity Google names for the code, which is gone afterwards. The code itself never
// appears in an answer.
std::variant<std::string, PlayFabError> Redeem(Kind kind, const std::string& serverAuthCode) {
    if (serverAuthCode.empty()) return InvalidParams("The field is required.", "ServerAuthCode");
    std::function<std::optional<Title::GoogleIdentity>(const std::string&)> redeem;
    {
        // The function is copied under the lock and called after it is released, so a slow
        // redemption does not hold up the title's other calls.
        TitleState& state = State();
        std::lock_guard lock(state.mutex);
        redeem = state.redeem;
    }
    // Without a configured function the result is the same as for a code that is refused.
    const auto identity = redeem ? redeem(serverAuthCode) : std::nullopt;
    if (!identity)
        return MakeError(401, "Unauthorized", PlayFabErrorCode::InvalidGoogleToken,
                         "The server auth code is not valid: unknown, already used or expired.");
    // One Google identity carries two ids, and the kind picks which one is stored. The same person
    // thus has a different identity string as a Play Games player than as a Google account, and
    // either may be empty.
    std::string named = kind == Kind::GooglePlayGames ? identity->PlayerId : identity->GoogleAccountId;
    if (named.empty())
        return MakeError(401, "Unauthorized", PlayFabErrorCode::InvalidGoogleToken,
                         "The server auth code names no " + Described(kind) + ".");
    return named;
}

// How many identities reach the account: none when the storage failed.
std::optional<std::int64_t> IdentityCountOf(sqlite3* db, const std::string& playFabId) {
    Statement count(db, "SELECT COUNT(*) FROM identities WHERE playfab_id = ?");
    count.Bind(1, playFabId);
    if (count.Step() != SQLITE_ROW) return std::nullopt;
    return count.Int(0);
}

// Takes the lock itself and releases it before returning, so the session may be gone by the time
// the caller acts on the answer.
bool IsLoggedIn(const std::string& ticket) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.SessionOf(ticket) != nullptr;
}

}  // namespace

std::string_view Title::IdentityKindName(IdentityKind kind) {
    switch (kind) {
        case Kind::CustomId: return "CustomId";
        case Kind::AndroidDeviceId: return "AndroidDeviceId";
        case Kind::GooglePlayGames: return "GooglePlayGames";
        case Kind::GoogleAccount: return "GoogleAccount";
    }
    return "Unknown";
}

// Looks up the identity's account, creates one if asked to, reads what the answer needs and starts
// a session. The lock is held from the lookup to the new session, so two calls with the same new
// identity cannot both find it without a holder and create two accounts.
TitleOutcome<ClientModels::LoginResult> Title::Login(const LoginRequest& request) {
    if (request.identity.empty()) return InvalidParams("The field is required.", RequestFieldOf(request.kind));
    if (auto error = CheckTitle(request.titleId)) return *error;

    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);

    ClientModels::LoginResult result;
    {
        auto holder = HolderOf(db, request.kind, request.identity);
        if (!holder) return StorageFailure(db);
        result.PlayFabId = std::move(*holder);
    }
    // An empty id means that no account holds the identity; a failed lookup has already returned
    // above.
    if (result.PlayFabId.empty()) {
        if (!request.createAccount)
            return MakeError(400, "BadRequest", PlayFabErrorCode::AccountNotFound, "User not found");
        // Ids are random; a clash with an existing account is retried with new ones.
        for (int attempt = 0; attempt < 8 && result.PlayFabId.empty(); ++attempt) {
            const std::string playFabId = state.RandomHex(16, true);
            // OR IGNORE turns a clash into a statement that succeeds but changes no row.
            // sqlite3_changes then tells the cases apart: 0 leaves the id empty and the loop tries
            // again, 1 accepts the id and ends it. After eight clashes the login fails.
            Statement insert(db, "INSERT OR IGNORE INTO accounts (playfab_id, entity_id, created) VALUES (?, ?, ?)");
            if (!insert.Bind(1, playFabId).Bind(2, state.RandomHex(16, true)).Bind(3, Now()).Run())
                return StorageFailure(db);
            if (sqlite3_changes(db) == 1) result.PlayFabId = playFabId;
        }
        if (result.PlayFabId.empty()) return StorageFailure(db);
        // Written in the same transaction as the account, so a failure here does not leave an
        // account that no login can reach. InspectDatabase treats a file with accounts but no
        // identities as damaged.
        Statement link(db, "INSERT INTO identities (kind, identity, playfab_id) VALUES (?, ?, ?)");
        if (!link.Bind(1, static_cast<std::int64_t>(request.kind)).Bind(2, request.identity).Bind(3, result.PlayFabId).Run())
            return StorageFailure(db);
        result.NewlyCreated = true;
    }

    ClientModels::EntityKey entity;
    {
        // Read before the update below, which would otherwise make LastLoginTime the time of this
        // login. A NULL last_login leaves the field unset.
        Statement account(db, "SELECT entity_id, last_login FROM accounts WHERE playfab_id = ?");
        account.Bind(1, result.PlayFabId);
        if (account.Step() != SQLITE_ROW) return StorageFailure(db);
        entity = {account.Text(0), std::string(PlayerEntityType)};
        if (!account.IsNull(1)) result.LastLoginTime = DateTime(account.Int(1), Halvoran::DateTimeKind::Utc);
    }
    Statement touch(db, "UPDATE accounts SET last_login = ? WHERE playfab_id = ?");
    if (!touch.Bind(1, Now()).Bind(2, result.PlayFabId).Run()) return StorageFailure(db);

    // The payload is created only when the request asks for it, since emplace runs as an argument
    // behind the &&. The treatment below is read on every login.
    if (request.infoRequest &&
        !TitleCombinedInfo::Read(db, result.PlayFabId, *request.infoRequest, result.InfoResultPayload.emplace()))
        return StorageFailure(db);
    if (!TitleCombinedInfo::ReadTreatment(db, result.PlayFabId, result.TreatmentAssignment.emplace()))
        return StorageFailure(db);
    // Everything after this changes memory only. A login that fails up to here leaves the caller's
    // earlier session in place.
    if (!transaction.Commit()) return StorageFailure(db);

    // The caller's earlier session, if any, ends with the new login.
    if (!request.endedTicket.empty()) state.sessions.erase(request.endedTicket);
    state.ForgetTurns(result.PlayFabId);
    Session session{result.PlayFabId, entity, TitleState::SecretHex(64)};
    // The ticket starts with the player's id: for the id "AB12" it is "AB12-" followed by the
    // secret.
    result.SessionTicket = result.PlayFabId + "-" + TitleState::SecretHex(48);
    // The token is copied into the answer before the session is moved into the map on the next
    // line; swapping the two would read a moved-from string.
    result.EntityToken = ClientModels::EntityTokenResponse{entity, session.entityToken, TitleNow().AddDays(1)};
    state.sessions[result.SessionTicket] = std::move(session);
    return result;
}

// The title id is checked before the code is redeemed, so a request for another title does not use
// the code up. The request is taken by value because its identity is overwritten with the one
// Google names.
TitleOutcome<ClientModels::LoginResult> Title::LoginWithServerAuthCode(LoginRequest request,
                                                                             const std::string& serverAuthCode) {
    if (auto error = CheckTitle(request.titleId)) return *error;
    auto identity = Redeem(request.kind, serverAuthCode);
    if (auto* error = std::get_if<PlayFabError>(&identity)) return *error;
    request.identity = std::get<std::string>(std::move(identity));
    return Login(request);
}

// Gives the caller the identity, with nullopt as success. Say A holds custom id x and asks for y,
// which B holds. Unforced, the conflict is recorded and A gets an error. Forced, the rows of x and
// y are both deleted and y is added for A. Had nobody held y, the unforced call would still fail,
// because A already has x.
std::optional<PlayFabError> Title::Link(const LinkRequest& request) {
    if (request.identity.empty()) return InvalidParams("The field is required.", RequestFieldOf(request.kind));

    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    const Session* session = state.SessionOf(request.ticket);
    if (!session) return NotLoggedIn();
    const std::string caller = session->playFabId;
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);

    const auto holder = HolderOf(db, request.kind, request.identity);
    const auto current = IdentityOf(db, caller, request.kind);
    if (!holder || !current) return StorageFailure(db);
    // Linking what the caller already holds succeeds without a write, so there is nothing to
    // commit.
    if (*holder == caller) return std::nullopt;

    if (!holder->empty() && !request.forceLink) {
        // Every identity that reaches this point was proved (a device id needs no proof), so
        // the caller may later merge into the account that holds it.
        if (!RecordLinkConflict(db, LinkConflict{caller, *holder, request.kind, request.identity, Now()}) ||
            !transaction.Commit())
            return StorageFailure(db);
        const bool google = request.kind == Kind::GooglePlayGames || request.kind == Kind::GoogleAccount;
        return MakeError(400, "BadRequest",
                         google ? PlayFabErrorCode::LinkedAccountAlreadyClaimed
                                : PlayFabErrorCode::LinkedIdentifierAlreadyClaimed,
                         "The " + Described(request.kind) + " is already linked to another player.");
    }
    // Reached with the identity free or the link forced, so an identity held by another player is
    // reported ahead of the caller's own occupied kind.
    if (!current->empty() && !request.forceLink)
        return MakeError(400, "BadRequest", PlayFabErrorCode::AccountAlreadyLinked,
                         "The account already has another " + Described(request.kind) + " linked.");

    // A forced link takes the identity from its holder and replaces the caller's own of that kind.
    Statement release(db, "DELETE FROM identities WHERE kind = ? AND (identity = ? OR playfab_id = ?)");
    // One statement clears both rows that could stand in the way, the holder's and the caller's.
    // For a free identity and a caller without one of this kind it deletes nothing.
    if (!release.Bind(1, static_cast<std::int64_t>(request.kind)).Bind(2, request.identity).Bind(3, caller).Run())
        return StorageFailure(db);
    Statement link(db, "INSERT INTO identities (kind, identity, playfab_id) VALUES (?, ?, ?)");
    if (!link.Bind(1, static_cast<std::int64_t>(request.kind)).Bind(2, request.identity).Bind(3, caller).Run() ||
        !transaction.Commit())
        return StorageFailure(db);
    return std::nullopt;
}

std::optional<PlayFabError> Title::LinkWithServerAuthCode(LinkRequest request, const std::string& serverAuthCode) {
    // A caller without a session must not use up the code.
    if (!IsLoggedIn(request.ticket)) return NotLoggedIn();
    // Runs without the lock, so the session can end meanwhile; Link looks the ticket up again
    // under its own lock.
    auto identity = Redeem(request.kind, serverAuthCode);
    if (auto* error = std::get_if<PlayFabError>(&identity)) return *error;
    request.identity = std::get<std::string>(std::move(identity));
    return Link(request);
}

// An empty identity means whichever one of that kind the account holds. A non-empty one must match
// it exactly, or the call answers AccountNotLinked and changes nothing.
std::optional<PlayFabError> Title::Unlink(const std::string& ticket, IdentityKind kind, const std::string& identity) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    const Session* session = state.SessionOf(ticket);
    if (!session) return NotLoggedIn();
    const std::string caller = session->playFabId;
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);

    const auto current = IdentityOf(db, caller, kind);
    if (!current) return StorageFailure(db);
    if (current->empty() || (!identity.empty() && identity != *current))
        return MakeError(400, "BadRequest", PlayFabErrorCode::AccountNotLinked,
                         "The account has no such " + Described(kind) + " linked.");
    // Without any identity no login reaches the account again: the player's game would be lost.
    const auto identities = IdentityCountOf(db, caller);
    if (!identities) return StorageFailure(db);
    if (*identities <= 1)
        return MakeError(403, "Forbidden", PlayFabErrorCode::NotAuthorized,
                         "The " + Described(kind) + " is the account's last login identity and stays linked.");
    Statement unlink(db, "DELETE FROM identities WHERE kind = ? AND identity = ? AND playfab_id = ?");
    if (!unlink.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, *current).Bind(3, caller).Run() ||
        !transaction.Commit())
        return StorageFailure(db);
    return std::nullopt;
}

// The moved identities win over the target's own of the same kind. If the source holds custom id a
// and Google account g, and the target custom id b and device d, the target ends with a, g and d,
// and b is gone. The source keeps none. The two ids must differ, since with equal ones the first
// statement deletes all the account's identities. It opens no transaction itself, so the caller's
// must cover both statements.
bool TitleStorage::MoveIdentities(sqlite3* db, const std::string& fromAccountId, const std::string& toAccountId) {
    Statement release(db,
                      "DELETE FROM identities WHERE playfab_id = ?1 AND kind IN "
                      "(SELECT kind FROM identities WHERE playfab_id = ?2)");
    if (!release.Bind(1, toAccountId).Bind(2, fromAccountId).Run()) return false;
    // Has to come after the delete, whose subquery needs the source's rows still under the
    // source's id.
    Statement move(db, "UPDATE identities SET playfab_id = ?1 WHERE playfab_id = ?2");
    return move.Bind(1, toAccountId).Bind(2, fromAccountId).Run();
}

Halvoran::DateTime Title::Clock() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return TitleNow();
}

bool Title::HasSession(const std::string& ticket) { return IsLoggedIn(ticket); }

// Sessions are keyed by ticket, so this searches them all for the token. An empty result means
// that no session has it.
std::string Title::TicketOfEntityToken(const std::string& entityToken) {
    if (entityToken.empty()) return {};
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    for (const auto& [ticket, session] : state.sessions)
        if (session.entityToken == entityToken) return ticket;
    return {};
}

// Unlike Restart, this leaves downloads, turns and the database connection as they are.
void Title::EndAllSessions() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.sessions.clear();
}

}  // namespace Server
