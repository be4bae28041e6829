#include "platform/playfab/wire/TitleEndpoint.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>

#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/LocalTitleFunctionStore.h"
#include "platform/playfab/LocalTitleStorage.h"
#include "platform/playfab/wire/WireCodecs.h"

namespace PlayFab::Wire {

namespace {

using json = nlohmann::ordered_json;
using namespace LocalTitleStorage;
using Kind = LocalTitle::IdentityKind;
using Context = std::shared_ptr<PlayFabAuthenticationContext>;
using Outcome = std::variant<json, PlayFabError>;

enum class SessionKind { None, Client, Entity };

struct Route {
    std::string_view call;
    SessionKind session;
    // The request's body and the context the call runs in.
    std::function<Outcome(const json& body, const Context& context)> run;
};

template <typename T>
Outcome Encoded(TitleOutcome<T> outcome) {
    if (auto* error = std::get_if<PlayFabError>(&outcome)) return std::move(*error);
    return json(std::get<T>(outcome));
}

template <typename T>
Outcome Empty(std::optional<PlayFabError> error) {
    if (error) return *std::move(error);
    return json(T{});
}

template <typename Request>
LocalTitle::LoginRequest LoginOf(const Request& request, const Context& context, Kind kind, std::string identity) {
    return {context, kind, std::move(identity), request.CreateAccount, request.InfoRequestParameters, request.TitleId};
}

const std::map<std::string, Route, std::less<>>& Routes() {
    using namespace ClientModels;
    using namespace DataModels;
    static const std::map<std::string, Route, std::less<>> routes = {
        {"/Client/LoginWithCustomID",
         {"LoginWithCustomID", SessionKind::None,
          [](const json& body, const Context& context) {
              const auto request = body.get<LoginWithCustomIDRequest>();
              return Encoded(LocalTitle::Login(LoginOf(request, context, Kind::CustomId, request.CustomId)));
          }}},
        {"/Client/LoginWithAndroidDeviceID",
         {"LoginWithAndroidDeviceID", SessionKind::None,
          [](const json& body, const Context& context) {
              const auto request = body.get<LoginWithAndroidDeviceIDRequest>();
              return Encoded(
                  LocalTitle::Login(LoginOf(request, context, Kind::AndroidDeviceId, request.AndroidDeviceId)));
          }}},
        {"/Client/LoginWithGooglePlayGamesServices",
         {"LoginWithGooglePlayGamesServices", SessionKind::None,
          [](const json& body, const Context& context) {
              const auto request = body.get<LoginWithGooglePlayGamesServicesRequest>();
              return Encoded(LocalTitle::LoginWithServerAuthCode(LoginOf(request, context, Kind::GooglePlayGames, {}),
                                                                 request.ServerAuthCode));
          }}},
        {"/Client/LoginWithGoogleAccount",
         {"LoginWithGoogleAccount", SessionKind::None,
          [](const json& body, const Context& context) {
              const auto request = body.get<LoginWithGoogleAccountRequest>();
              return Encoded(LocalTitle::LoginWithServerAuthCode(LoginOf(request, context, Kind::GoogleAccount, {}),
                                                                 request.ServerAuthCode));
          }}},
        {"/Client/LinkAndroidDeviceID",
         {"LinkAndroidDeviceID", SessionKind::Client,
          [](const json& body, const Context& context) {
              const auto request = body.get<LinkAndroidDeviceIDRequest>();
              return Empty<LinkAndroidDeviceIDResult>(
                  LocalTitle::Link({context, Kind::AndroidDeviceId, request.AndroidDeviceId, request.ForceLink}));
          }}},
        {"/Client/LinkGoogleAccount",
         {"LinkGoogleAccount", SessionKind::Client,
          [](const json& body, const Context& context) {
              const auto request = body.get<LinkGoogleAccountRequest>();
              return Empty<LinkGoogleAccountResult>(LocalTitle::LinkWithServerAuthCode(
                  {context, Kind::GoogleAccount, {}, request.ForceLink}, request.ServerAuthCode));
          }}},
        {"/Client/LinkGooglePlayGamesServicesAccount",
         {"LinkGooglePlayGamesServicesAccount", SessionKind::Client,
          [](const json& body, const Context& context) {
              const auto request = body.get<LinkGooglePlayGamesServicesAccountRequest>();
              return Empty<LinkGooglePlayGamesServicesAccountResult>(LocalTitle::LinkWithServerAuthCode(
                  {context, Kind::GooglePlayGames, {}, request.ForceLink}, request.ServerAuthCode));
          }}},
        {"/Client/UnlinkAndroidDeviceID",
         {"UnlinkAndroidDeviceID", SessionKind::Client,
          [](const json& body, const Context& context) {
              const auto request = body.get<UnlinkAndroidDeviceIDRequest>();
              return Empty<UnlinkAndroidDeviceIDResult>(
                  LocalTitle::Unlink(context, Kind::AndroidDeviceId, request.AndroidDeviceId));
          }}},
        {"/Client/UnlinkGoogleAccount",
         {"UnlinkGoogleAccount", SessionKind::Client,
          [](const json&, const Context& context) {
              return Empty<UnlinkGoogleAccountResult>(LocalTitle::Unlink(context, Kind::GoogleAccount, {}));
          }}},
        {"/Client/UnlinkGooglePlayGamesServicesAccount",
         {"UnlinkGooglePlayGamesServicesAccount", SessionKind::Client,
          [](const json&, const Context& context) {
              return Empty<UnlinkGooglePlayGamesServicesAccountResult>(
                  LocalTitle::Unlink(context, Kind::GooglePlayGames, {}));
          }}},
        // The title's clock is no secret of a player: it answers without a session.
        {"/Client/GetTime",
         {"GetTime", SessionKind::None,
          [](const json&, const Context&) -> Outcome { return json(GetTimeResult{LocalTitle::Clock()}); }}},
        {"/Client/UpdateUserData",
         {"UpdateUserData", SessionKind::Client,
          [](const json& body, const Context& context) {
              auto request = body.get<UpdateUserDataRequest>();
              request.AuthenticationContext = context;
              return Encoded(LocalTitle::UpdateUserData(request));
          }}},
        {"/CloudScript/ExecuteFunction",
         {"ExecuteFunction", SessionKind::Entity,
          [](const json& body, const Context& context) {
              auto request = body.get<CloudScriptModels::ExecuteFunctionRequest>();
              request.AuthenticationContext = context;
              return Encoded(LocalTitleFunctionStore::ExecuteFunction(request));
          }}},
        {"/File/GetFiles",
         {"GetFiles", SessionKind::Entity,
          [](const json& body, const Context&) { return Encoded(LocalTitle::GetFiles(body.get<GetFilesRequest>())); }}},
        {"/File/InitiateFileUploads",
         {"InitiateFileUploads", SessionKind::Entity,
          [](const json& body, const Context&) {
              return Encoded(LocalTitle::InitiateFileUploads(body.get<InitiateFileUploadsRequest>()));
          }}},
        {"/File/AbortFileUploads",
         {"AbortFileUploads", SessionKind::Entity,
          [](const json& body, const Context&) {
              return Encoded(LocalTitle::AbortFileUploads(body.get<AbortFileUploadsRequest>()));
          }}},
        {"/File/FinalizeFileUploads",
         {"FinalizeFileUploads", SessionKind::Entity,
          [](const json& body, const Context&) {
              return Encoded(LocalTitle::FinalizeFileUploads(body.get<FinalizeFileUploadsRequest>()));
          }}},
        {"/File/DeleteFiles",
         {"DeleteFiles", SessionKind::Entity,
          [](const json& body, const Context&) {
              return Encoded(LocalTitle::DeleteFiles(body.get<DeleteFilesRequest>()));
          }}},
    };
    return routes;
}

std::string HeaderOf(const WireRequest& request, std::string_view name) {
    const auto found = request.headers.find(std::string(name));
    return found == request.headers.end() ? std::string() : found->second;
}

// The context a call names by its header: the session's ticket, or none (empty) when the header
// is missing or names no session.
Context ContextOfHeader(const WireRequest& request, SessionKind kind) {
    auto context = std::make_shared<PlayFabAuthenticationContext>();
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    if (kind == SessionKind::Client) {
        const std::string ticket = HeaderOf(request, AuthorizationHeader);
        const auto found = state.sessions.find(ticket);
        if (ticket.empty() || found == state.sessions.end()) return context;
        context->ClientSessionTicket = ticket;
        context->PlayFabId = found->second.playFabId;
    } else if (kind == SessionKind::Entity) {
        const std::string token = HeaderOf(request, EntityTokenHeader);
        if (token.empty()) return context;
        for (const auto& [ticket, session] : state.sessions) {
            if (session.entityToken != token) continue;
            context->ClientSessionTicket = ticket;
            context->PlayFabId = session.playFabId;
            context->EntityId = session.entity.Id;
            context->EntityType = session.entity.Type;
            context->EntityToken = token;
            break;
        }
    }
    return context;
}

// The entity-file rules run as the title's default context; in the title server that context
// stands for the caller of the one call running.
class DefaultContextAs {
public:
    explicit DefaultContextAs(const Context& caller) {
        TitleState& state = State();
        std::lock_guard lock(state.mutex);
        state.defaultContext->ClientSessionTicket = caller->ClientSessionTicket;
    }
    ~DefaultContextAs() {
        TitleState& state = State();
        std::lock_guard lock(state.mutex);
        state.defaultContext->ForgetAllCredentials();
    }
    DefaultContextAs(const DefaultContextAs&) = delete;
    DefaultContextAs& operator=(const DefaultContextAs&) = delete;
};

WireResponse Answer(const Outcome& outcome) {
    if (const auto* error = std::get_if<PlayFabError>(&outcome)) return {error->HttpCode, EncodeError(*error)};
    return {200, EncodeSuccess(std::get<json>(outcome))};
}

}  // namespace

WireResponse TitleEndpoint::Handle(const WireRequest& request, Mode mode) {
    const auto route = Routes().find(request.path);
    if (route == Routes().end())
        return Answer(MakeError(404, "NotFound", PlayFabErrorCode::InvalidAPIEndpoint,
                                "The title has no call '" + request.path + "'."));
    const json body = json::parse(request.body, nullptr, false);
    // The body's text never goes into the answer: it may hold a server auth code.
    if (body.is_discarded() || !body.is_object())
        return Answer(
            MakeError(400, "BadRequest", PlayFabErrorCode::InvalidParams, "The request is not a JSON object."));

    if (mode == Mode::Embedded) {
        try {
            return Answer(route->second.run(body, request.callerContext));
        } catch (const std::exception&) {
            return Answer(MakeError(400, "BadRequest", PlayFabErrorCode::InvalidParams,
                                    "The request's fields could not be read."));
        }
    }

    // One call at a time: the entity-file rules borrow the title's default context.
    static std::mutex serverMutex;
    std::lock_guard serialized(serverMutex);
    {
        TitleState& state = State();
        std::function<std::optional<PlayFabError>(std::string_view)> gate;
        {
            std::lock_guard lock(state.mutex);
            gate = state.callGate;
        }
        if (gate)
            if (auto refusal = gate(route->second.call)) return Answer(*refusal);
    }
    try {
        if (route->second.session == SessionKind::None)
            return Answer(route->second.run(body, std::make_shared<PlayFabAuthenticationContext>()));
        const Context context = ContextOfHeader(request, route->second.session);
        if (request.path.starts_with("/File/")) {
            DefaultContextAs caller(context);
            return Answer(route->second.run(body, context));
        }
        return Answer(route->second.run(body, context));
    } catch (const std::exception&) {
        return Answer(
            MakeError(400, "BadRequest", PlayFabErrorCode::InvalidParams, "The request's fields could not be read."));
    }
}

std::string TitleEndpoint::ContentPathOf(const std::string& address) {
    if (!address.starts_with(LocalTitle::AddressScheme)) return {};
    return std::string(ContentPrefix) + address.substr(LocalTitle::AddressScheme.size());
}

WireResponse TitleEndpoint::HandleContent(const std::string& method, const std::string& path, const std::string& body) {
    if (!path.starts_with(ContentPrefix)) return {404, {}};
    const std::string address = std::string(LocalTitle::AddressScheme) + path.substr(ContentPrefix.size());
    // The title answers failures as a status line ("HTTP/1.1 404 Not Found").
    auto statusOf = [](const std::string& line) {
        const auto space = line.find(' ');
        const int status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        return status >= 400 && status <= 599 ? status : 500;
    };
    if (method == "GET") {
        auto outcome = LocalTitle::Download(address);
        if (const auto* error = std::get_if<std::string>(&outcome)) return {statusOf(*error), {}};
        const auto& bytes = std::get<std::vector<std::uint8_t>>(outcome);
        return {200, std::string(bytes.begin(), bytes.end())};
    }
    if (method == "PUT") {
        if (auto error = LocalTitle::Upload(address, std::vector<std::uint8_t>(body.begin(), body.end())))
            return {statusOf(*error), {}};
        return {200, {}};
    }
    return {405, {}};
}

}  // namespace PlayFab::Wire
