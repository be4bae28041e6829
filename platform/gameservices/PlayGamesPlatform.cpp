/*
 * Models Play Games sign-in and server auth codes in memory, with the outcomes set by the caller.
 * The static methods share one ClientState; sign-in and code requests note their name in calls and
 * reply through Answer, on the main-thread queue. A sign-in is decided when its answer runs, a
 * server auth code when it is requested. Reset replaces the whole state and raises generation,
 * which silences answers still queued.
 */
#include "platform/gameservices/PlayGamesPlatform.h"

#include <cstdint>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/gameservices/ServerAuthCodes.h"

namespace GooglePlayGames {

namespace {

// Reset assigns a fresh ClientState, so the defaults here are the state after a reset. Both
// outcomes start as Canceled: nobody gets signed in by a request until an outcome is set to
// Success.
struct ClientState {
    bool activated = false;
    bool debugLog = false;
    bool authenticated = false;
    PlayGamesPlayer devicePlayer;
    // The player signed in; kept apart from the device's player so that changing who would sign
    // in next does not change who is signed in now.
    PlayGamesPlayer signedInPlayer;
    SignInStatus automaticOutcome = SignInStatus::Canceled;
    SignInStatus interactiveOutcome = SignInStatus::Canceled;
    // How many of the coming code requests get an empty code.
    int withheldCodes = 0;
    std::vector<bool> serverSideAccessRequests;
    std::vector<std::string> calls;
    // Answers queued before a Reset belong to a device that no longer exists.
    std::uint64_t generation = 0;
};

// Reset assigns into this same object, so references to it stay valid, but their contents may
// change between a request and its answer.
ClientState& State() {
    static ClientState state;
    return state;
}

void DebugLog(std::string_view text) {
    if (State().debugLog) Engine::Debug::Log(std::string("[Play Games] ").append(text));
}

// Hands the work to the main-thread queue, unless the client was reset meanwhile.
void Answer(std::function<void()> work) {
    const std::uint64_t generation = State().generation;
    Engine::MainThreadQueue::Post([generation, work = std::move(work)] {
        if (State().generation == generation) work();
    });
}

void SignIn(SignInKind kind, PlayGamesPlatform::SignInCallback callback) {
    ClientState& state = State();
    const bool interactive = kind == SignInKind::Interactive;
    state.calls.emplace_back(interactive ? "ManuallyAuthenticate" : "Authenticate");
    Answer([interactive, callback = std::move(callback)] {
        // Outcome, activation and device player are read now, not at the request, so changes made
        // while the answer was waiting still count.
        ClientState& now = State();
        SignInStatus status = interactive ? now.interactiveOutcome : now.automaticOutcome;
        // Without activation even a Canceled outcome turns into InternalError, and so does Success
        // for a device player with an empty PlayerId.
        if (!now.activated || (status == SignInStatus::Success && now.devicePlayer.PlayerId.empty()))
            status = SignInStatus::InternalError;
        // Any other status leaves an earlier sign-in as it was. The state is set before the
        // callback, which can therefore already ask for the user's id.
        if (status == SignInStatus::Success) {
            now.authenticated = true;
            now.signedInPlayer = now.devicePlayer;
        }
        DebugLog(std::string(interactive ? "ManuallyAuthenticate" : "Authenticate") + ": " +
                 std::string(SignInStatusName(status)));
        if (callback) callback(status);
    });
}

}  // namespace

std::string_view SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators.
    return "InternalError";
}

// Must come before a sign-in's answer runs, not necessarily before the request. The log line
// appears only if debug logging was enabled earlier.
void PlayGamesPlatform::Activate() {
    State().calls.emplace_back("Activate");
    State().activated = true;
    DebugLog("Activate");
}

bool PlayGamesPlatform::IsActivated() { return State().activated; }

void PlayGamesPlatform::SetDebugLogEnabled(bool enabled) { State().debugLog = enabled; }

bool PlayGamesPlatform::IsDebugLogEnabled() { return State().debugLog; }

void PlayGamesPlatform::Authenticate(SignInCallback callback) { SignIn(SignInKind::Automatic, std::move(callback)); }

void PlayGamesPlatform::ManuallyAuthenticate(SignInCallback callback) {
    SignIn(SignInKind::Interactive, std::move(callback));
}

bool PlayGamesPlatform::IsAuthenticated() { return State().authenticated; }

// Empty text means that nobody is signed in; the device player is not used as a substitute.
std::string PlayGamesPlatform::GetUserId() {
    return State().authenticated ? State().signedInPlayer.PlayerId : std::string();
}

std::string PlayGamesPlatform::GetUserDisplayName() {
    return State().authenticated ? State().signedInPlayer.DisplayName : std::string();
}

std::string PlayGamesPlatform::GetGoogleAccountId() {
    return State().authenticated ? State().signedInPlayer.GoogleAccountId : std::string();
}

void PlayGamesPlatform::RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback) {
    ClientState& state = State();
    state.calls.emplace_back("RequestServerSideAccess");
    state.serverSideAccessRequests.push_back(forceRefreshToken);
    // The code is decided when the request is made: a sign-out while the answer waits in the
    // queue does not take back a code Google already gave out.
    std::string code;
    // A withheld request uses up one count even when nobody is signed in. With a count of 2, two
    // requests get an empty code and the third gets a real one if a player is signed in.
    if (state.withheldCodes > 0) {
        --state.withheldCodes;
    } else if (state.authenticated) {
        code = ServerAuthCodes::Issue({state.signedInPlayer.PlayerId, state.signedInPlayer.GoogleAccountId});
    }
    // The callback runs whether or not there is a code; an empty string tells it that none was
    // given.
    Answer([code = std::move(code), callback = std::move(callback)] {
        DebugLog(code.empty() ? "RequestServerSideAccess: no code" : "RequestServerSideAccess: code issued");
        if (callback) callback(code);
    });
}

void PlayGamesPlatform::SetDevicePlayer(PlayGamesPlayer player) { State().devicePlayer = std::move(player); }

PlayGamesPlayer PlayGamesPlatform::DevicePlayer() { return State().devicePlayer; }

// The conditional picks which of the two fields is assigned. A sign-in already requested but not
// yet answered uses the new value too.
void PlayGamesPlatform::SetSignInOutcome(SignInKind kind, SignInStatus status) {
    (kind == SignInKind::Interactive ? State().interactiveOutcome : State().automaticOutcome) = status;
}

// Works at once, without the queue, a record in calls, the set outcome or the need for activation.
// An empty PlayerId leaves nobody signed in.
void PlayGamesPlatform::SignInNow(PlayGamesPlayer player) {
    ClientState& state = State();
    // Copied here because the next line moves player away.
    state.devicePlayer = player;
    state.signedInPlayer = std::move(player);
    state.authenticated = !state.signedInPlayer.PlayerId.empty();
}

// The device player stays, so the next successful sign-in brings the same player back.
void PlayGamesPlatform::SignOut() {
    State().authenticated = false;
    State().signedInPlayer = {};
}

// Counts add up, and zero or negative ones change nothing: 2 followed by -1 still withholds 2.
void PlayGamesPlatform::WithholdNextServerAuthCodes(int count) { State().withheldCodes += count > 0 ? count : 0; }

std::vector<bool> PlayGamesPlatform::ServerSideAccessRequests() { return State().serverSideAccessRequests; }

std::vector<std::string> PlayGamesPlatform::Calls() { return State().calls; }

void PlayGamesPlatform::ClearCalls() {
    State().calls.clear();
    State().serverSideAccessRequests.clear();
}

void PlayGamesPlatform::Reset() {
    // Read before the state is replaced, as a fresh ClientState starts at 0 again and could match
    // answers queued earlier.
    const std::uint64_t generation = State().generation + 1;
    State() = ClientState{};
    State().generation = generation;
    ServerAuthCodes::Reset();
}

}  // namespace GooglePlayGames
