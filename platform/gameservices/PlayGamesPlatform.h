#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace GooglePlayGames {

// How a sign-in ended, as the client reports it to its callback.
enum class SignInStatus { Success, InternalError, Canceled };
// "Success", "InternalError", "Canceled".
std::string_view SignInStatusName(SignInStatus status);

enum class SignInKind { Automatic, Interactive };

// A Google Play Games player as the device knows them: the Play Games player id, the name shown
// to others and the Google account the player signed in with.
struct PlayGamesPlayer {
    std::string PlayerId;
    std::string DisplayName;
    std::string GoogleAccountId;
};

// The Google Play Games client on the device. One client per process, as on a phone; it is
// signed out until a sign-in succeeds. Sign-ins and server-side access answer as the real client
// does, never inside the call but from the main-thread queue, which the frame loop pumps.
//
// What a sign-in answers is scripted: each kind of sign-in ends with the status set for it
// (Canceled unless a test or the driver sets another), and Success signs in the device's player.
// A sign-in before Activate, or a Success while the device has no player, ends InternalError.
// The calls are journaled by name ("Activate", "Authenticate", "ManuallyAuthenticate",
// "RequestServerSideAccess"); the debug log names calls and statuses, never a code.
class PlayGamesPlatform {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using ServerAuthCodeCallback = std::function<void(const std::string& serverAuthCode)>;

    // --- The client ---------------------------------------------------------------------------

    static void Activate();
    static bool IsActivated();
    // Writes the client's own lines ("[Play Games] ...") to the engine log while on.
    static void SetDebugLogEnabled(bool enabled);
    static bool IsDebugLogEnabled();

    // The automatic sign-in (no user interface) and the interactive one.
    static void Authenticate(SignInCallback callback);
    static void ManuallyAuthenticate(SignInCallback callback);

    static bool IsAuthenticated();
    // The signed-in player's values; empty while signed out.
    static std::string GetUserId();
    static std::string GetUserDisplayName();
    static std::string GetGoogleAccountId();

    // A fresh server auth code for the signed-in player, issued by Google's side
    // (ServerAuthCodes); the empty text while signed out or when a test withholds it.
    // forceRefreshToken is recorded; every request issues a new code either way.
    static void RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback);

    // --- Controls for tests and the driver ----------------------------------------------------

    // The player who signs in on this device when a sign-in succeeds; an empty player id
    // leaves the device without one. Does not sign anyone in or out.
    static void SetDevicePlayer(PlayGamesPlayer player);
    static PlayGamesPlayer DevicePlayer();
    // Every later sign-in of that kind ends with this status.
    static void SetSignInOutcome(SignInKind kind, SignInStatus status);
    // The device's player is signed in at once, as after an earlier run's sign-in.
    static void SignInNow(PlayGamesPlayer player);
    static void SignOut();
    // The next count server-side access requests answer the empty text.
    static void WithholdNextServerAuthCodes(int count = 1);
    // The forceRefreshToken of every server-side access request, in order.
    static std::vector<bool> ServerSideAccessRequests();
    static std::vector<std::string> Calls();
    static void ClearCalls();
    // Back to a fresh device: signed out, not activated, no player, Canceled outcomes, debug log
    // off, empty journal. Answers already queued are dropped. Also resets ServerAuthCodes.
    static void Reset();
};

}  // namespace GooglePlayGames
