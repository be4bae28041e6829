#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/time/DateTime.h"
#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "server/api/PlayFabError.h"

namespace PlayFab {

// The title embedded in the client's process (server/title, under the application's
// persistent-data folder and the settings' title id), as the client reaches it when no title
// server is set: its answers come as the service's do, never inside the call but from the
// main-thread queue (ThreadUtility), which the frame loop pumps once per frame. A call's change
// takes effect when its answer is delivered. Tests and tools steer the answers: a fault for the
// next calls of one kind, a delay in pumps, and a restart that loses what is in flight.
//
// The calls are named as the journal and the controls name them: "LoginWithCustomID",
// "LoginWithAndroidDeviceID", "LoginWithGooglePlayGamesServices", "LoginWithGoogleAccount",
// "LinkAndroidDeviceID", "UnlinkAndroidDeviceID", "LinkGoogleAccount", "UnlinkGoogleAccount",
// "LinkGooglePlayGamesServicesAccount", "UnlinkGooglePlayGamesServicesAccount", "GetTime",
// "UpdateUserData", "UpdateUserTitleDisplayName", "UpdateAvatarUrl", "AddUserVirtualCurrency", "SubtractUserVirtualCurrency",
// "ValidateGooglePlayPurchase", "GetCatalogItems", "GetUserInventory", "PurchaseItem", "ConsumeItem", "GetFiles", "InitiateFileUploads", "AbortFileUploads",
// "FinalizeFileUploads", "DeleteFiles", "ExecuteFunction", "CancelMatchmakingTicket", "SimpleGetCall",
// "SimplePutCall".
// The journal holds the names only, never a request's content (tickets, tokens and codes are
// secrets).
class LocalTitle {
public:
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
    // happen), the login sessions and download addresses are forgotten and the title's database
    // is closed. What the title stored (uploads left pending included) stays.
    static void Restart();
    // Restart, and forget the faults, delays, the journal and the title's switches.
    static void Reset();
    static std::string DatabasePath();
    // Puts the embedded title in place (its folder, its content, its addresses such as its
    // clock's) before anything calls it; any first call does it as well. The app does it at start
    // so that its server-time service reaches the title's clock from the first frame.
    static void Attach();
    // Moves the embedded title's clock on by the seconds (its handlers, GetTime and its time
    // address all read it): how a driver's wait passes on the title without waiting. A title
    // server keeps its own clock; there a wait is real.
    static void AdvanceClock(double seconds);
    // Sets the embedded title's clock to a moment (UTC); from then on only AdvanceClock moves it.
    static void SetClock(const Halvoran::DateTime& utcNow);
    // Which run of the application it is: counts the restarts.
    static std::uint64_t ApplicationRun();

    // Whether the default context has a session of the embedded title.
    static bool IsLoggedIn();
    // The context of the calls that name none.
    static std::shared_ptr<PlayFabAuthenticationContext> DefaultContext();
    // A context a login filled, so that a restart or ForgetSession clears its credentials.
    static void RememberContext(const std::shared_ptr<PlayFabAuthenticationContext>& context);
    // Ends every session of the embedded title and clears the credentials of every context.
    static void ForgetSession();

    // Journals the call and queues its answer: at delivery, a fault set for the call or the
    // title's maintenance refusal goes to onFault, anything else runs answer. Called on the main
    // thread.
    static void Send(std::string_view call, std::function<void()> answer,
                     std::function<void(const PlayFabError&)> onFault);
};

}  // namespace PlayFab
