#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/playfab/ClientModels.h"
#include "platform/playfab/DataModels.h"
#include "platform/playfab/PlayFabError.h"

namespace PlayFab {

// The result of one of the title's rules: the answer, or the error the caller receives.
template <typename T>
using TitleOutcome = std::variant<T, PlayFabError>;

// The backend behind the client stand-in: one title kept on this device, with its player
// accounts, their user data and their entity files in an SQLite database under the
// application's persistent-data folder (<PersistentDataPath>/PlayFabLocalTitle/<TitleId>.db),
// so a player's progress survives a restart of the application. Every change a call makes is
// one transaction with a full sync: a call that was answered has reached the disk, and one that
// was not has changed nothing.
//
// Accounts log in with identities (a custom id, an Android device id, a Google Play Games player,
// a Google account), each held by one account at most. The Google identities are proved with a
// server auth code that Google's side redeems once; the title never takes them from the client's
// word. A link of an identity another account holds is refused and recorded as a link conflict,
// which is what allows the caller to merge into that account later. Every login fills an
// authentication context (the default one unless the request names another) and opens a session
// of its own, so a login in a separate context leaves the default session as it is.
//
// Calls are answered as the service answers them: never inside the call, but from the
// main-thread queue (ThreadUtility), which the frame loop pumps once per frame. A call's change
// takes effect when its answer is delivered. Tests and tools steer the answers: a fault for the
// next calls of one kind, a delay in pumps, and a restart that loses what is in flight.
//
// The calls are named as the journal and the controls name them: "LoginWithCustomID",
// "LoginWithAndroidDeviceID", "LoginWithGooglePlayGamesServices", "LoginWithGoogleAccount",
// "LinkAndroidDeviceID", "UnlinkAndroidDeviceID", "LinkGoogleAccount", "UnlinkGoogleAccount",
// "LinkGooglePlayGamesServicesAccount", "UnlinkGooglePlayGamesServicesAccount", "GetTime",
// "UpdateUserData", "GetFiles", "InitiateFileUploads", "AbortFileUploads",
// "FinalizeFileUploads", "DeleteFiles", "SimpleGetCall", "SimplePutCall". The journal holds
// the names only, never a request's content (tickets, tokens and codes are secrets).
class LocalTitle {
public:
    static constexpr std::string_view FolderName = "PlayFabLocalTitle";
    static constexpr std::string_view AddressScheme = "playfab-local://";
    static constexpr std::string_view PlayerEntityType = "title_player_account";

    // --- Controls for tests and tools ---------------------------------------------------------

    // The next count calls of that kind answer with the error and change nothing; the HTTP
    // calls report the error's message as their error text.
    static void FailNext(std::string_view call, PlayFabError error, int count = 1);
    // Every later call of that kind waits this many further pumps before its answer (0: the
    // next pump, as without a delay).
    static void SetDelay(std::string_view call, int pumps);
    // The calls made since the last Reset or ClearCalls, in order.
    static std::vector<std::string> Calls();
    static void ClearCalls();
    // Answers queued and not yet delivered.
    static std::size_t AnswersInFlight();
    // The application ends and starts again: answers in flight are lost (their changes never
    // happen), the login session and download addresses are forgotten and the database is
    // closed. What the title stored (uploads left pending included) stays.
    static void Restart();
    // Restart, and forget the faults, delays and the journal.
    static void Reset();
    static std::string DatabasePath();

    // The title's configuration, kept in its database: title data every login may return, the
    // virtual currencies with what a new player starts with, and the variants of the title's
    // experiment (each player is in one of them, always the same).
    struct TreatmentVariant {
        std::string Id;
        std::vector<ClientModels::Variable> Variables;
    };
    static bool SetTitleData(const std::string& key, const std::string& value);
    static bool SetVirtualCurrency(const std::string& code, std::int32_t initialDeposit);
    static bool SetTreatmentVariants(const std::vector<TreatmentVariant>& variants);
    // What others see of a player (the name and avatar of the profile, the tags the title gave).
    static bool SetPlayerProfile(const std::string& playFabId, const std::string& displayName,
                                 const std::string& avatarUrl);
    static bool SetPlayerTags(const std::string& playFabId, const std::vector<std::string>& tags);

    // --- The title's rules, run when an answer is delivered -----------------------------------

    // The identities an account logs in with; each belongs to one account at most, and an
    // account has at most one of each kind. The numbers are stored.
    enum class IdentityKind { CustomId = 0, AndroidDeviceId = 1, GooglePlayGames = 2, GoogleAccount = 3 };
    // "CustomId", "AndroidDeviceId", "GooglePlayGames", "GoogleAccount".
    static std::string_view IdentityKindName(IdentityKind kind);

    struct LoginRequest {
        std::shared_ptr<PlayFabAuthenticationContext> context;
        IdentityKind kind = IdentityKind::CustomId;
        std::string identity;
        bool createAccount = false;
        std::optional<ClientModels::GetPlayerCombinedInfoRequestParams> infoRequest;
        // Empty: this title.
        std::string titleId;
    };
    static TitleOutcome<ClientModels::LoginResult> Login(const LoginRequest& request);
    // The Google logins: the identity of the kind is the one Google names for the code.
    static TitleOutcome<ClientModels::LoginResult> LoginWithServerAuthCode(LoginRequest request,
                                                                            const std::string& serverAuthCode);

    struct LinkRequest {
        std::shared_ptr<PlayFabAuthenticationContext> context;
        IdentityKind kind = IdentityKind::AndroidDeviceId;
        std::string identity;
        bool forceLink = false;
    };
    static std::optional<PlayFabError> Link(const LinkRequest& request);
    static std::optional<PlayFabError> LinkWithServerAuthCode(LinkRequest request, const std::string& serverAuthCode);
    // Empty identity: whichever identity of the kind the account has.
    static std::optional<PlayFabError> Unlink(const std::shared_ptr<PlayFabAuthenticationContext>& context,
                                              IdentityKind kind, const std::string& identity);

    // The title's clock (GetTime answers it).
    static Halvoran::DateTime Clock();

    static bool IsLoggedIn();
    static std::shared_ptr<PlayFabAuthenticationContext> DefaultContext();
    static void ForgetSession();
    static TitleOutcome<ClientModels::UpdateUserDataResult> UpdateUserData(
        const ClientModels::UpdateUserDataRequest& request);

    static TitleOutcome<DataModels::GetFilesResponse> GetFiles(const DataModels::GetFilesRequest& request);
    // A file with an upload still open answers EntityFileOperationPending, and nothing is opened.
    static TitleOutcome<DataModels::InitiateFileUploadsResponse> InitiateFileUploads(
        const DataModels::InitiateFileUploadsRequest& request);
    // Closes the files' open uploads; a file without one is left as it is.
    static TitleOutcome<DataModels::AbortFileUploadsResponse> AbortFileUploads(
        const DataModels::AbortFileUploadsRequest& request);
    // Every named file must have been uploaded; the files then change together.
    static TitleOutcome<DataModels::FinalizeFileUploadsResponse> FinalizeFileUploads(
        const DataModels::FinalizeFileUploadsRequest& request);
    static TitleOutcome<DataModels::DeleteFilesResponse> DeleteFiles(const DataModels::DeleteFilesRequest& request);

    // The plain HTTP side: the content behind a download address, and storing the content for
    // an open upload. Failures are an HTTP status text.
    static std::variant<std::vector<std::uint8_t>, std::string> Download(const std::string& url);
    static std::optional<std::string> Upload(const std::string& url, const std::vector<std::uint8_t>& payload);

    // --- Answering -----------------------------------------------------------------------------

    // Journals the call and queues its answer: at delivery, a fault set for the call goes to
    // onFault, anything else runs answer. Called on the main thread.
    static void Send(std::string_view call, std::function<void()> answer,
                     std::function<void(const PlayFabError&)> onFault);

    // Send for a call whose answer is one rule's outcome.
    template <typename T>
    static void Call(std::string_view call, std::string endpoint, std::function<TitleOutcome<T>()> rule,
                     std::function<void(const T&)> onSuccess, std::function<void(const PlayFabError&)> onError) {
        auto fail = [endpoint, onError](PlayFabError error) {
            if (error.ApiEndpoint.empty()) error.ApiEndpoint = endpoint;
            if (onError) onError(error);
        };
        Send(
            call,
            [rule = std::move(rule), onSuccess = std::move(onSuccess), fail] {
                TitleOutcome<T> outcome = rule();
                if (auto* error = std::get_if<PlayFabError>(&outcome)) {
                    fail(std::move(*error));
                } else if (onSuccess) {
                    onSuccess(std::get<T>(outcome));
                }
            },
            fail);
    }
};

}  // namespace PlayFab
