/*
 * Turns an HTTP-shaped request into a call of the title, and its outcome into a status and a body.
 * Handle finds the route by path, checks the form of the body, resolves a header to a session
 * ticket and runs the route's function, which decodes the typed request, makes the call and
 * encodes the result. Errors and successes travel as one Outcome until Answer splits them. File
 * bytes take a path of their own through HandleContent, without routes or JSON. The route table is
 * built once and then only read.
 */
#include "server/http/TitleEndpoint.h"

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "base/text/Utf8.h"
#include "server/api/MultiplayerModels.h"
#include "server/api/WireCodecs.h"
#include "server/economy/WalletCalls.h"
#include "server/matchmaking/MatchmakingCalls.h"
#include "server/profile/ProfileCalls.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/store/StoreCalls.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/Title.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"

namespace Server {

namespace {

using json = nlohmann::ordered_json;
using namespace TitleStorage;
using PlayFab::Wire::EncodeError;
using PlayFab::Wire::EncodeResult;
using Kind = Title::IdentityKind;
// The session a call runs in, by its ticket; empty: none. A login is given the ticket of the
// session it ends.
using Ticket = std::string;
// The text of the success wrapper, or the error.
using Outcome = std::variant<std::string, PlayFabError>;

// Decides which header TicketOfHeader reads for a route. None marks calls that run without a
// session, such as the logins and GetTime.
enum class SessionKind { None, Client, Entity };

// The path is the key in Routes, while call is the bare name that the maintenance switches and the
// UpdateUserData check compare. A new route needs both, and its session kind must match the header
// its callers send.
struct Route {
    std::string_view call;
    SessionKind session;
    // The request's body and the session the call runs in.
    std::function<Outcome(const json& body, const Ticket& ticket)> run;
};

// For calls that return a value: the error passes through untouched, and a success is encoded into
// the wire's wrapper.
template <typename T>
Outcome Encoded(TitleOutcome<T> outcome) {
    if (auto* error = std::get_if<PlayFabError>(&outcome)) return std::move(*error);
    return EncodeResult(std::get<T>(outcome));
}

// For calls that report only an error or nothing. T cannot be deduced and must be named, as it
// sets which default-constructed result is encoded on success.
template <typename T>
Outcome Empty(std::optional<PlayFabError> error) {
    if (error) return *std::move(error);
    return EncodeResult(T{});
}

// A name from the request goes back in an error at most this many characters long, well-formed:
// an answer must not grow with what the caller sent.
constexpr std::size_t MaxEchoedCharacters = 100;

// Counts code points, not bytes, so the cut never splits a character: 250 ASCII letters give the
// first 100, while 100 four-byte characters take 400 bytes. Each malformed sequence becomes one
// replacement character and counts as one.
std::string Echoed(std::string_view text) {
    namespace Utf8 = Halvoran::Text::Utf8;
    std::string out;
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < MaxEchoedCharacters; ++count) {
        const auto codePoint = Utf8::Decode(text, at);
        Utf8::Append(out, codePoint.valid ? codePoint.value : Utf8::Replacement);
        at += codePoint.length;
    }
    return out;
}

// Used for requests refused for their form or size, before a call of the title is made.
PlayFabError BadRequest(std::string message) {
    return MakeError(400, "BadRequest", PlayFabErrorCode::InvalidParams, std::move(message));
}

// The service's own limits on one UpdateUserData call, which the title server holds to.
constexpr std::size_t MaxUserDataKeysPerCall = 10;
// This is 65536 bytes, and a value of exactly that size still passes.
constexpr std::size_t MaxUserDataValueBytes = 64 * 1024;

// Checks the request without storing anything, so one oversized value refuses the whole call and
// no part of it is applied.
std::optional<PlayFabError> UserDataLimitRefusal(const PlayFab::ClientModels::UpdateUserDataRequest& request) {
    // Keys to set and keys to remove share the limit: six set and five removed make 11 and are
    // refused.
    if (request.Data.size() + request.KeysToRemove.size() > MaxUserDataKeysPerCall)
        return BadRequest("One call sets and removes at most " + std::to_string(MaxUserDataKeysPerCall) + " keys.");
    // The error names the key only, shortened by Echoed, and does not repeat the value.
    for (const auto& [key, value] : request.Data) {
        if (value.size() > MaxUserDataValueBytes)
            return BadRequest("A value is at most " + std::to_string(MaxUserDataValueBytes) + " bytes: '" +
                              Echoed(key) + "'.");
    }
    return std::nullopt;
}

// The login requests are separate types that share these fields, hence the template. The values
// fill LoginRequest by position, so their order must follow its members.
template <typename Request>
Title::LoginRequest LoginOf(const Request& request, const Ticket& ended, Kind kind, std::string identity) {
    return {ended, kind, std::move(identity), request.CreateAccount, request.InfoRequestParameters, request.TitleId};
}

// The table is a local static: it is built on the first call, and the language guarantees that
// this happens once even when threads arrive together. The paths are matched exactly, including
// case.
const std::map<std::string, Route, std::less<>>& Routes() {
    using namespace PlayFab::ClientModels;
    using namespace PlayFab::DataModels;
    static const std::map<std::string, Route, std::less<>> routes = {
        {"/Client/LoginWithCustomID",
         {"LoginWithCustomID", SessionKind::None,
          [](const json& body, const Ticket& ticket) {
              // get throws when the body does not fit the request type. The routes don't catch
              // that; Handle turns it into a 400.
              const auto request = body.get<LoginWithCustomIDRequest>();
              return Encoded(Title::Login(LoginOf(request, ticket, Kind::CustomId, request.CustomId)));
          }}},
        {"/Client/LoginWithAndroidDeviceID",
         {"LoginWithAndroidDeviceID", SessionKind::None,
          [](const json& body, const Ticket& ticket) {
              // Differs from the custom id login only in the identity kind, which tells the title
              // what sort of id the text is.
              const auto request = body.get<LoginWithAndroidDeviceIDRequest>();
              return Encoded(
                  Title::Login(LoginOf(request, ticket, Kind::AndroidDeviceId, request.AndroidDeviceId)));
          }}},
        {"/Client/LoginWithGooglePlayGamesServices",
         {"LoginWithGooglePlayGamesServices", SessionKind::None,
          [](const json& body, const Ticket& ticket) {
              // The identity stays empty because the request carries an auth code instead of an
              // id, and the code is passed beside it.
              const auto request = body.get<LoginWithGooglePlayGamesServicesRequest>();
              return Encoded(Title::LoginWithServerAuthCode(LoginOf(request, ticket, Kind::GooglePlayGames, {}),
                                                                 request.ServerAuthCode));
          }}},
        {"/Client/LoginWithGoogleAccount",
         {"LoginWithGoogleAccount", SessionKind::None,
          [](const json& body, const Ticket& ticket) {
              // Takes the same way as the Play Games login; the kind alone keeps the two sorts of
              // identity apart.
              const auto request = body.get<LoginWithGoogleAccountRequest>();
              return Encoded(Title::LoginWithServerAuthCode(LoginOf(request, ticket, Kind::GoogleAccount, {}),
                                                                 request.ServerAuthCode));
          }}},
        {"/Client/LinkAndroidDeviceID",
         {"LinkAndroidDeviceID", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              // The device id comes straight from the request, so Link is used here, while the two
              // Google links below go through LinkWithServerAuthCode.
              const auto request = body.get<LinkAndroidDeviceIDRequest>();
              return Empty<LinkAndroidDeviceIDResult>(
                  Title::Link({ticket, Kind::AndroidDeviceId, request.AndroidDeviceId, request.ForceLink}));
          }}},
        {"/Client/LinkGoogleAccount",
         {"LinkGoogleAccount", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              // The empty braces are the identity, left blank as in the logins by auth code;
              // ForceLink is passed on for the title to apply.
              const auto request = body.get<LinkGoogleAccountRequest>();
              return Empty<LinkGoogleAccountResult>(Title::LinkWithServerAuthCode(
                  {ticket, Kind::GoogleAccount, {}, request.ForceLink}, request.ServerAuthCode));
          }}},
        {"/Client/LinkGooglePlayGamesServicesAccount",
         {"LinkGooglePlayGamesServicesAccount", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              const auto request = body.get<LinkGooglePlayGamesServicesAccountRequest>();
              return Empty<LinkGooglePlayGamesServicesAccountResult>(Title::LinkWithServerAuthCode(
                  {ticket, Kind::GooglePlayGames, {}, request.ForceLink}, request.ServerAuthCode));
          }}},
        {"/Client/UnlinkAndroidDeviceID",
         {"UnlinkAndroidDeviceID", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              // Unlinking a device passes the id from the request, unlike the two Google unlinks,
              // which pass an empty identity.
              const auto request = body.get<UnlinkAndroidDeviceIDRequest>();
              return Empty<UnlinkAndroidDeviceIDResult>(
                  Title::Unlink(ticket, Kind::AndroidDeviceId, request.AndroidDeviceId));
          }}},
        {"/Client/UnlinkGoogleAccount",
         {"UnlinkGoogleAccount", SessionKind::Client,
          [](const json&, const Ticket& ticket) {
              // The body is not read: the session and the kind are all that Unlink is given.
              // Handle still demands a JSON object, so an empty body is refused before this runs.
              return Empty<UnlinkGoogleAccountResult>(Title::Unlink(ticket, Kind::GoogleAccount, {}));
          }}},
        {"/Client/UnlinkGooglePlayGamesServicesAccount",
         {"UnlinkGooglePlayGamesServicesAccount", SessionKind::Client,
          [](const json&, const Ticket& ticket) {
              return Empty<UnlinkGooglePlayGamesServicesAccountResult>(
                  Title::Unlink(ticket, Kind::GooglePlayGames, {}));
          }}},
        // The title's clock is no secret of a player: it answers without a session.
        {"/Client/GetTime",
         {"GetTime", SessionKind::None,
          [](const json&, const Ticket&) -> Outcome { return EncodeResult(GetTimeResult{Title::Clock()}); }}},
        {"/Client/UpdateUserData",
         {"UpdateUserData", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              // The limits on keys and value sizes are not applied here but in Handle, and only in
              // server mode.
              return Encoded(Title::UpdateUserData(ticket, body.get<UpdateUserDataRequest>()));
          }}},
        {"/Client/AddUserVirtualCurrency",
         {"AddUserVirtualCurrency", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              // This goes through the wallet calls' typed function, so the amount, the currency
              // and the title's permission are checked by the registered body, not by this route.
              return Encoded(Economy::AddUserVirtualCurrency(ticket, body.get<AddUserVirtualCurrencyRequest>()));
          }}},
        {"/Client/SubtractUserVirtualCurrency",
         {"SubtractUserVirtualCurrency", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              return Encoded(
                  Economy::SubtractUserVirtualCurrency(ticket, body.get<SubtractUserVirtualCurrencyRequest>()));
          }}},
        {"/Client/UpdateUserTitleDisplayName",
         {"UpdateUserTitleDisplayName", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Profile::UpdateUserTitleDisplayName(ticket, body.get<UpdateUserTitleDisplayNameRequest>()));
          }}},
        {"/Client/UpdateAvatarUrl",
         {"UpdateAvatarUrl", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              // UpdateAvatarUrl gives back only an optional error, so Empty is used, while the
              // display name call above returns a result to encode.
              return Empty<UpdateAvatarUrlResult>(Profile::UpdateAvatarUrl(ticket, body.get<UpdateAvatarUrlRequest>()));
          }}},
        {"/Client/ValidateGooglePlayPurchase",
         {"ValidateGooglePlayPurchase", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              return Encoded(
                  Purchases::ValidateGooglePlayPurchase(ticket, body.get<ValidateGooglePlayPurchaseRequest>()));
          }}},
        {"/Client/GetCatalogItems",
         {"GetCatalogItems", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Store::GetCatalogItems(ticket, body.get<GetCatalogItemsRequest>()));
          }}},
        {"/Client/GetUserInventory",
         {"GetUserInventory", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Store::GetUserInventory(ticket, body.get<GetUserInventoryRequest>()));
          }}},
        {"/Client/PurchaseItem",
         {"PurchaseItem", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Store::PurchaseItem(ticket, body.get<PurchaseItemRequest>()));
          }}},
        {"/Client/ConsumeItem",
         {"ConsumeItem", SessionKind::Client,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Store::ConsumeItem(ticket, body.get<ConsumeItemRequest>()));
          }}},
        {"/CloudScript/ExecuteFunction",
         {"ExecuteFunction", SessionKind::Entity,
          [](const json& body, const Ticket& ticket) {
              // The function's name is in the body, so every title function shares this route, and
              // the maintenance switches see them all as ExecuteFunction.
              const auto request = body.get<PlayFab::CloudScriptModels::ExecuteFunctionRequest>();
              // No function has a name this long; the host would echo all of it.
              if (request.FunctionName.size() > MaxEchoedCharacters)
                  return Outcome(MakeError(400, "BadRequest", PlayFabErrorCode::CloudScriptFunctionNotFound,
                                           "The title has no function '" + Echoed(request.FunctionName) + "'."));
              return Encoded(SqliteTitleStore::ExecuteFunction(ticket, request));
          }}},
        {"/Match/CancelMatchmakingTicket",
         {"CancelMatchmakingTicket", SessionKind::Entity,
          [](const json& body, const Ticket& ticket) {
              using namespace PlayFab::MultiplayerModels;
              return Empty<CancelMatchmakingTicketResult>(
                  Matchmaking::CancelMatchmakingTicket(ticket, body.get<CancelMatchmakingTicketRequest>()));
          }}},
        {"/File/GetFiles",
         {"GetFiles", SessionKind::Entity,
          [](const json& body, const Ticket& ticket) { return Encoded(Title::GetFiles(ticket, body.get<GetFilesRequest>())); }}},
        {"/File/InitiateFileUploads",
         {"InitiateFileUploads", SessionKind::Entity,
          [](const json& body, const Ticket& ticket) {
              // Only the JSON side of an upload passes through here and the two routes below; the
              // bytes themselves arrive at HandleContent as a PUT.
              return Encoded(Title::InitiateFileUploads(ticket, body.get<InitiateFileUploadsRequest>()));
          }}},
        {"/File/AbortFileUploads",
         {"AbortFileUploads", SessionKind::Entity,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Title::AbortFileUploads(ticket, body.get<AbortFileUploadsRequest>()));
          }}},
        {"/File/FinalizeFileUploads",
         {"FinalizeFileUploads", SessionKind::Entity,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Title::FinalizeFileUploads(ticket, body.get<FinalizeFileUploadsRequest>()));
          }}},
        {"/File/DeleteFiles",
         {"DeleteFiles", SessionKind::Entity,
          [](const json& body, const Ticket& ticket) {
              return Encoded(Title::DeleteFiles(ticket, body.get<DeleteFilesRequest>()));
          }}},
    };
    return routes;
}

// A missing header and an empty one look the same to the callers, and both lead to no match or no
// session.
std::string HeaderOf(const WireRequest& request, std::string_view name) {
    const auto found = request.headers.find(std::string(name));
    return found == request.headers.end() ? std::string() : found->second;
}

// The session a call names by its header: the ticket of a client call, the session of an entity
// call's token; empty when the header is missing or names no session.
Ticket TicketOfHeader(const WireRequest& request, SessionKind kind) {
    // The ticket is passed on only if the title knows it. An unknown one becomes empty, so a route
    // sees either a live session or none.
    if (kind == SessionKind::Client) {
        const std::string ticket = HeaderOf(request, PlayFab::Wire::AuthorizationHeader);
        return Title::HasSession(ticket) ? ticket : Ticket();
    }
    // An entity call sends a token, not a ticket. It is translated here, so the routes work with
    // tickets whichever header was sent.
    if (kind == SessionKind::Entity) return Title::TicketOfEntityToken(HeaderOf(request, PlayFab::Wire::EntityTokenHeader));
    return {};
}

// The HTTP status is taken from the error itself, so the status line and the encoded body come
// from the same value. A success is always 200.
WireResponse Answer(Outcome outcome) {
    if (const auto* error = std::get_if<PlayFabError>(&outcome)) return {error->HttpCode, EncodeError(*error)};
    return {200, std::move(std::get<std::string>(outcome))};
}

}  // namespace

// Tells a wrong method from an unknown path: GET on /Client/GetTime answers 405, while any method
// on a path outside the table answers 404. Path and method both come from the caller, so both go
// through Echoed.
WireResponse TitleEndpoint::Unrouted(const std::string& method, const std::string& path) {
    if (Routes().contains(path))
        return Answer(MakeError(405, "MethodNotAllowed", PlayFabErrorCode::InvalidAPIEndpoint,
                                "The call '" + Echoed(path) + "' takes POST, not '" + Echoed(method) + "'."));
    return Answer(MakeError(404, "NotFound", PlayFabErrorCode::InvalidAPIEndpoint,
                            "The title has no call '" + Echoed(path) + "'."));
}

// The checks run from the outside in: path and method, content type, JSON form, maintenance, size
// limits, then the call. A malformed body is therefore answered with 400 even during maintenance.
WireResponse TitleEndpoint::Handle(const WireRequest& request, Mode mode) {
    const auto route = Routes().find(request.path);
    if (route == Routes().end() || request.method != "POST") return Unrouted(request.method, request.path);
    // A multipart body is no JSON object, whatever its parts hold.
    if (HeaderOf(request, ContentTypeHeader).starts_with("multipart/"))
        return Answer(BadRequest("The request's body is JSON, not multipart."));
    // With exceptions off, bad text gives a discarded value. This line stands outside the try
    // block, so a throwing parse would leave Handle.
    const json body = json::parse(request.body, nullptr, false);
    // The body's text never goes into the answer: it may hold a server auth code.
    if (body.is_discarded() || !body.is_object()) return Answer(BadRequest("The request is not a JSON object."));

    // A caller in embedded mode skips the switches as well as the limits on user data below.
    if (mode == Mode::Server) {
        // The switches refuse a call as a whole before it reaches its rule.
        if (auto refusal = TitleSwitches::MaintenanceRefusal(route->second.call)) return Answer(*refusal);
    }
    // Covers the decoding in the limit check and in the routes, but also whatever the called
    // function throws, so a standard exception from deeper down is answered as a 400 too.
    try {
        // The service's bounds on what one call stores hold on the wire; the client's own process
        // keeps taking the longer records its data providers split into parts.
        if (mode == Mode::Server && route->second.call == "UpdateUserData") {
            // The request is decoded here for the check and once more by the route, so the route
            // itself stays the same in both modes.
            if (auto refusal = UserDataLimitRefusal(body.get<PlayFab::ClientModels::UpdateUserDataRequest>()))
                return Answer(*std::move(refusal));
        }
        // A missing or unknown session is not refused here: the route runs with an empty ticket,
        // and the answer to that is left to the call it makes.
        if (route->second.session != SessionKind::None)
            return Answer(route->second.run(body, TicketOfHeader(request, route->second.session)));
        // A login in the client's own process ends the earlier session of the caller's context.
        const Ticket ended =
            mode == Mode::Embedded ? TicketOfHeader(request, SessionKind::Client) : Ticket();
        // In server mode the ticket is empty, so a ticket sent along with a login does not name a
        // session to end. GetTime also comes this way and ignores it.
        return Answer(route->second.run(body, ended));
    } catch (const std::exception&) {
        // The exception's text is dropped on purpose of the rule above: a parser's message can
        // quote parts of the body.
        return Answer(BadRequest("The request's fields could not be read."));
    }
}

// Swaps the title's address scheme for the content prefix; HandleContent does the reverse, so the
// two must change together. An address of another scheme gives an empty string, which callers have
// to tell from a path.
std::string TitleEndpoint::ContentPathOf(const std::string& address) {
    if (!address.starts_with(Title::AddressScheme)) return {};
    return std::string(ContentPrefix) + address.substr(Title::AddressScheme.size());
}

// Serves file bytes by address alone: no header is read and no ticket is passed on. Errors carry a
// status and an empty body, not the JSON form that Handle answers with.
WireResponse TitleEndpoint::HandleContent(const std::string& method, const std::string& path, const std::string& body) {
    if (!path.starts_with(ContentPrefix)) return {404, {}};
    // What follows the prefix is kept unchanged and becomes the rest of the title's address.
    const std::string address = std::string(Title::AddressScheme) + path.substr(ContentPrefix.size());
    // The title answers failures as a status line ("HTTP/1.1 404 Not Found").
    auto statusOf = [](const std::string& line) {
        const auto space = line.find(' ');
        // In "HTTP/1.1 404 Not Found" the first space is at index 8, and atoi reads from the next
        // character and stops after 404. A line without a space gives 0.
        const int status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        // An error must not go out as a success: a line that yields 0 or 200 becomes 500, and only
        // 400 to 599 pass through.
        return status >= 400 && status <= 599 ? status : 500;
    };
    if (method == "GET") {
        auto outcome = Title::Download(address);
        // The outcome holds text for a failure and a byte vector for the content, so the type
        // alone decides which it is.
        if (const auto* error = std::get_if<std::string>(&outcome)) return {statusOf(*error), {}};
        const auto& bytes = std::get<std::vector<std::uint8_t>>(outcome);
        // The string is built from a range, not from a C string, so zero bytes in a file are kept.
        return {200, std::string(bytes.begin(), bytes.end())};
    }
    if (method == "PUT") {
        // Upload reports only failures, so an empty optional leads to the plain 200 below.
        if (auto error = Title::Upload(address, std::vector<std::uint8_t>(body.begin(), body.end())))
            return {statusOf(*error), {}};
        return {200, {}};
    }
    // Reached for methods other than GET and PUT, once the path is known to carry the prefix; a
    // wrong path has already been answered with 404.
    return {405, {}};
}

}  // namespace Server
