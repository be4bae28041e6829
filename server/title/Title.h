#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/time/DateTime.h"
#include "server/api/ClientModels.h"
#include "server/api/DataModels.h"
#include "server/api/PlayFabError.h"

namespace Server {

// The result of one of the title's rules: the answer, or the error the caller receives.
template <typename T>
using TitleOutcome = std::variant<T, PlayFab::PlayFabError>;

// The title: its player accounts, their user data and their entity files in an SQLite database
// (<folder>/PlayFabLocalTitle/<TitleId>.db), so a player's progress survives a restart. Every
// change a rule makes is one transaction with a full sync: a call that was answered has reached
// the disk, and one that was not has changed nothing.
//
// Accounts log in with identities (a custom id, an Android device id, a Google Play Games player,
// a Google account), each held by one account at most. The Google identities are proved with a
// server auth code that Google's side redeems once; the title never takes them from the client's
// word. A link of an identity another account holds is refused and recorded as a link conflict,
// which is what allows the caller to merge into that account later. Every login opens a session
// of its own, named by its ticket (the client calls) and its entity token (the entity and
// cloud-script calls); the rules run as the player of the session they are given, and a ticket
// that names none answers NotAuthenticated.
//
// The rules answer at once; when and in which order the answers reach a player is the caller's
// business (the client's embedded title queues them, the title server program sends them).
class Title {
public:
    static constexpr std::string_view FolderName = "PlayFabLocalTitle";
    static constexpr std::string_view AddressScheme = "playfab-local://";
    static constexpr std::string_view PlayerEntityType = "title_player_account";

    // Where the title lives: the folder of its database and its id. Asked for every call, so a
    // client that moves its root folder or changes its title reaches the other database.
    struct Place {
        std::string folder;
        std::string titleId;
    };
    static void SetPlace(std::function<Place()> place);
    static std::string TitleId();
    static std::string DatabasePath();
    // Letters, digits, '-' and '_' (the id becomes part of a file name), and not empty.
    static bool IsValidTitleId(std::string_view titleId);

    // Google's side of the server auth codes: the identities a code names, once. Without one
    // (the title server program, which cannot reach a client's codes) every code is refused.
    struct GoogleIdentity {
        std::string PlayerId;
        std::string GoogleAccountId;
    };
    static void SetServerAuthCodes(std::function<std::optional<GoogleIdentity>(const std::string& code)> redeem);

    // Where the title's error lines go (a damaged database kept aside, a record it cannot hand
    // out as stored); the process's standard error without one. Called with the title's lock
    // held: the log must not call the title.
    static void SetErrorLog(std::function<void(const std::string& line)> log);

    // The title's process ends and starts again: the sessions, download addresses and the
    // players' turns at limited functions are forgotten and the database is closed. What the
    // title stored (uploads left pending included) stays.
    static void Restart();

    // The title's configuration, kept in its database: title data every login may return, the
    // virtual currencies with what a new player starts with, and the variants of the title's
    // experiment (each player is in one of them, always the same).
    struct TreatmentVariant {
        std::string Id;
        std::vector<PlayFab::ClientModels::Variable> Variables;
    };
    static bool SetTitleData(const std::string& key, const std::string& value);
    static bool SetVirtualCurrency(const std::string& code, std::int32_t initialDeposit);
    static bool SetTreatmentVariants(const std::vector<TreatmentVariant>& variants);
    // What others see of a player (the name and avatar of the profile, the tags the title gave).
    static bool SetPlayerProfile(const std::string& playFabId, const std::string& displayName,
                                 const std::string& avatarUrl);
    static bool SetPlayerTags(const std::string& playFabId, const std::vector<std::string>& tags);
    // The account's country (a two-letter code), which places the player on a country's board
    // and is the location his login's profile names; an account without one is of the title's
    // default country.
    static bool SetPlayerCountry(const std::string& playFabId, const std::string& country);

    // --- Sessions -------------------------------------------------------------------------------

    static bool HasSession(const std::string& ticket);
    // The ticket of the session the entity token belongs to; empty when it names none.
    static std::string TicketOfEntityToken(const std::string& entityToken);
    // Ends every session.
    static void EndAllSessions();

    // --- The title's rules ---------------------------------------------------------------------

    // The identities an account logs in with; each belongs to one account at most, and an
    // account has at most one of each kind. The numbers are stored.
    enum class IdentityKind { CustomId = 0, AndroidDeviceId = 1, GooglePlayGames = 2, GoogleAccount = 3 };
    // "CustomId", "AndroidDeviceId", "GooglePlayGames", "GoogleAccount".
    static std::string_view IdentityKindName(IdentityKind kind);

    struct LoginRequest {
        // The session the caller logs in again from, which the login ends; empty: none.
        std::string endedTicket;
        IdentityKind kind = IdentityKind::CustomId;
        std::string identity;
        bool createAccount = false;
        std::optional<PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams> infoRequest;
        // Empty: this title.
        std::string titleId;
    };
    // The result names no context: the caller's client fills its own from the ticket and token.
    static TitleOutcome<PlayFab::ClientModels::LoginResult> Login(const LoginRequest& request);
    // The Google logins: the identity of the kind is the one Google names for the code.
    static TitleOutcome<PlayFab::ClientModels::LoginResult> LoginWithServerAuthCode(LoginRequest request,
                                                                                     const std::string& serverAuthCode);

    struct LinkRequest {
        std::string ticket;
        IdentityKind kind = IdentityKind::AndroidDeviceId;
        std::string identity;
        bool forceLink = false;
    };
    static std::optional<PlayFab::PlayFabError> Link(const LinkRequest& request);
    static std::optional<PlayFab::PlayFabError> LinkWithServerAuthCode(LinkRequest request,
                                                                       const std::string& serverAuthCode);
    // Empty identity: whichever identity of the kind the account has. The account's last
    // identity is refused (NotAuthorized): nothing would log in to it again.
    static std::optional<PlayFab::PlayFabError> Unlink(const std::string& ticket, IdentityKind kind,
                                                       const std::string& identity);

    // The title's clock (GetTime answers it).
    static Halvoran::DateTime Clock();
    // The address of the title's clock ("playfab-local://<title>/time"), reached as the files'
    // addresses are: Download answers it with the clock in the sortable UTC form, so the client's
    // server-time service and every handler read one clock.
    static std::string TimeAddress();

    static TitleOutcome<PlayFab::ClientModels::UpdateUserDataResult> UpdateUserData(
        const std::string& ticket, const PlayFab::ClientModels::UpdateUserDataRequest& request);

    // The entity-file rules: the session's player reaches only his own entity.
    static TitleOutcome<PlayFab::DataModels::GetFilesResponse> GetFiles(const std::string& ticket,
                                                                       const PlayFab::DataModels::GetFilesRequest& request);
    // A file with an upload still open answers EntityFileOperationPending, and nothing is opened.
    static TitleOutcome<PlayFab::DataModels::InitiateFileUploadsResponse> InitiateFileUploads(
        const std::string& ticket, const PlayFab::DataModels::InitiateFileUploadsRequest& request);
    // Closes the files' open uploads; a file without one is left as it is.
    static TitleOutcome<PlayFab::DataModels::AbortFileUploadsResponse> AbortFileUploads(
        const std::string& ticket, const PlayFab::DataModels::AbortFileUploadsRequest& request);
    // Every named file must have been uploaded; the files then change together.
    static TitleOutcome<PlayFab::DataModels::FinalizeFileUploadsResponse> FinalizeFileUploads(
        const std::string& ticket, const PlayFab::DataModels::FinalizeFileUploadsRequest& request);
    static TitleOutcome<PlayFab::DataModels::DeleteFilesResponse> DeleteFiles(
        const std::string& ticket, const PlayFab::DataModels::DeleteFilesRequest& request);

    // The plain HTTP side: the content behind a download address, and storing the content for
    // an open upload. Failures are an HTTP status text.
    static std::variant<std::vector<std::uint8_t>, std::string> Download(const std::string& url);
    static std::optional<std::string> Upload(const std::string& url, const std::vector<std::uint8_t>& payload);
};

}  // namespace Server
