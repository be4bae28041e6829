/*
 * Implements the framework's plug-ins service over the ads SDK and the Facebook client library.
 * The service owns a configuration, a social and a system part, and starts the first two before
 * raising its event. Facebook calls return at once, and their answers come back through callbacks
 * that raise events or run a completion handler. Graph requests share one queue with a single
 * request in flight, while an invitation is sent batch by batch, each answer triggering the next.
 * Operations without support return an error result and log it.
 */
#include "ads/plugins/QLSDKPluginsService.h"

#include <utility>

#include "ads/QLSDK.h"
#include "base/ExceptionTypes.h"
#include "base/text/Utf16.h"
#include "base/time/DateTime.h"
#include "framework/logging/Log.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"
#include "framework/services/CoreService.h"
#include "platform/facebook/FacebookClient.h"

namespace Halvoran::QLSDKPlugins {

namespace {

using Halvoran::Plugins::PluginResult;
using Halvoran::Plugins::Social::FacebookAccessToken;
using Halvoran::Plugins::Social::FacebookLoginResult;
using Halvoran::Plugins::Social::HttpMethod;
using Client = ::Facebook::FacebookClient;

Client& Library() { return Client::Instance(); }

// The parsed reply object; none when the text is not JSON.
std::shared_ptr<PropertyTree> Parsed(const std::string& rawResult) {
    // Malformed text becomes null here, so the reply handlers treat it as a failed answer and no
    // parse exception reaches the client library's callback.
    try {
        return Serialization::Json::Json::GetPropertyTreeFromJson(rawResult);
    } catch (const Exception&) {
        return nullptr;
    }
}

// A null tree holds no key, so callers may pass the result of Parsed unchecked.
bool Holds(const std::shared_ptr<PropertyTree>& tree, std::string_view key) { return tree && tree->ContainsKey(key); }

constexpr std::string_view FacebookTypeName = "Halvoran.QLSDKPlugins.Social.Facebook";

}  // namespace

PluginResult NotImplemented(std::string_view operation) {
    PluginResult result;
    // The exception is built just for its type name, which starts the error text; it is not
    // thrown.
    result.error = std::string(NotImplementedException(std::string(operation)).TypeName()) + ": " + std::string(operation) + " is not implemented";
    Log::Error(result.error);
    return result;
}

namespace Configuration {

std::string Config::GetParameter(const std::string& key, const std::string& defaultValue) {
    // An empty string counts as missing, so an empty remote value cannot override a local one:
    // remote "", local "5" and default "1" give "5".
    if (auto value = Tarvosk::Quillora::QLSDK::GetParameter(key); !value.empty()) return value;
    if (auto value = Tarvosk::Quillora::QLSDK::GetLocalParameter(key); !value.empty()) return value;
    return defaultValue;
}

}  // namespace Configuration

namespace Social {

bool Facebook::IsInitialized() const { return Library().IsInitialized(); }
bool Facebook::IsLoggedIn() const { return Library().IsLoggedIn(); }
std::string Facebook::GetUserId() const { return Library().UserId(); }
Event<>& Facebook::Initialized() { return Tarvosk::Quillora::QLSDK::FbInitComplete(); }

void Facebook::Initialize() {
    // Pending work is dropped without calling its completion handlers. The flag must be cleared
    // along with the queue, or TrySendRequest would refuse every later request.
    invitation_.reset();
    requestQueue_.clear();
    requestInProgress_ = false;
    Log::InfoFormat("Initialized {0}", FacebookTypeName);
}

void Facebook::Deinitialize() { Log::InfoFormat("Deinitialized {0}", FacebookTypeName); }

void Facebook::Login(const std::optional<std::vector<std::string>>& permissions) {
    // The callback holds a weak reference, so a pending login does not keep this object alive.
    // This needs an object owned by a shared_ptr, as SocialPlugins makes it; otherwise lock()
    // yields null and the reply is ignored.
    Library().LogInWithReadPermissions(permissions, [self = weak_from_this()](const Client::LoginResult& reply) {
        const auto facebook = self.lock();
        if (!facebook) return;
        if (!reply.accessToken) {
            facebook->loginFail_.Invoke();
            return;
        }
        const auto& token = *reply.accessToken;
        FacebookLoginResult result{FacebookAccessToken(token.tokenString, token.userId,
                                                       DateTime(token.expirationTicks, DateTimeKind::Utc), token.permissions)};
        // The user id is stored before the event, so a LoginSuccess handler can already read it
        // through GetUserId.
        Library().SetUserId(token.userId);
        facebook->loginSuccess_.Invoke(result);
    });
}

void Facebook::Logout() {
    Library().LogOut();
    // Raised right after the library call, without waiting for any answer.
    logoutSuccess_.Invoke();
}

void Facebook::GetUserName() {
    // Goes straight to the library, past the request queue, so it may overlap a queued graph
    // request.
    Library().Api("me?fields=name", Client::HttpMethod::Get, [self = weak_from_this()](const std::optional<Client::Reply>& reply) {
        const auto facebook = self.lock();
        // A missing or failed reply, or a logout in the meantime, raises no event; the caller must
        // not wait for one.
        if (!facebook || !reply || !reply->error.empty() || !Library().IsLoggedIn()) return;
        const auto tree = Parsed(reply->rawResult);
        const auto name = tree ? tree->GetProperty("name") : nullptr;
        // A reply without a readable name still raises the event, with an empty string.
        facebook->userNameDownloaded_.Invoke(name ? name->Value() : std::string());
    });
}

void Facebook::Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink) {
    // There is one invitation slot: a new call replaces the one in progress, along with its unsent
    // recipients. The nullopt means that no recipients were named, so a single request goes out
    // with an empty list.
    invitation_ = Invitation{subject, inviteMessage, inviteLink, std::nullopt};
    SendNextInviteBatch();
}

void Facebook::Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink,
                      const std::vector<std::string>& toFacebookUsers) {
    invitation_ = Invitation{subject, inviteMessage, inviteLink,
                             std::deque<std::string>(toFacebookUsers.begin(), toFacebookUsers.end())};
    SendNextInviteBatch();
}

void Facebook::SendNextInviteBatch() {
    if (!invitation_) return;
    const std::string& subject = invitation_->subject;
    // The limit is in UTF-16 units but substr cuts bytes, hence the conversion. A subject of 60
    // ASCII letters gives a title of its first 50.
    const std::string title = subject.substr(0, Text::Utf16PrefixBytes(subject, MaxTitleLength));
    std::vector<std::string> recipients;
    if (auto& users = invitation_->toFBUsers) {
        const std::size_t count = std::min(users->size(), InviteBatchSize);
        recipients.assign(users->begin(), users->begin() + static_cast<std::ptrdiff_t>(count));
        // Recipients leave the list before the send, so what remains is exactly what later batches
        // must cover: 120 users go out as 50, 50 and 20.
        users->erase(users->begin(), users->begin() + static_cast<std::ptrdiff_t>(count));
    }
    Library().AppRequest(invitation_->inviteMessage + invitation_->inviteLink, recipients, {}, {}, std::nullopt, "", title,
                         [self = weak_from_this()](const std::optional<Client::Reply>& reply) {
                             if (const auto facebook = self.lock())
                                 facebook->OnInviteReply(reply ? std::optional<std::string>(reply->rawResult) : std::nullopt);
                         });
}

void Facebook::OnInviteReply(const std::optional<std::string>& rawResult) {
    const auto tree = rawResult ? Parsed(*rawResult) : nullptr;
    // Success needs a "request" key and no "cancelled" key, whatever that key's value. A failure
    // ends the run: the remaining recipients get no request.
    if (!tree || Holds(tree, "cancelled") || !Holds(tree, "request")) {
        inviteFail_.Invoke();
        return;
    }
    // InviteSuccess waits for the last batch, so 120 users raise it once, after the third good
    // answer.
    if (invitation_ && invitation_->toFBUsers && !invitation_->toFBUsers->empty()) {
        SendNextInviteBatch();
        return;
    }
    inviteSuccess_.Invoke();
}

void Facebook::GraphRequest(const std::string& path, Plugins::Social::GraphCompletionHandler completionHandler) {
    GraphRequest(path, HttpMethod::Get, std::nullopt, std::move(completionHandler));
}

void Facebook::GraphRequest(const std::string& path, HttpMethod httpMethod,
                            Plugins::Social::GraphCompletionHandler completionHandler) {
    GraphRequest(path, httpMethod, std::nullopt, std::move(completionHandler));
}

void Facebook::GraphRequest(const std::string& path, HttpMethod httpMethod,
                            const std::optional<Plugins::Social::GraphParameters>& parameters,
                            Plugins::Social::GraphCompletionHandler completionHandler) {
    // Joins the end of the queue; it is sent now if nothing is in flight, otherwise when the
    // requests before it are answered.
    requestQueue_.push_back(Request{path, httpMethod, std::move(completionHandler), parameters});
    TrySendRequest();
}

void Facebook::TrySendRequest() {
    if (requestInProgress_ || requestQueue_.empty()) return;
    // Set before the call, so that an answer arriving inside Api finds the flag up and can clear
    // it; set afterwards, it would stay up and block the queue.
    requestInProgress_ = true;
    // The request stays at the front while in flight, because OnGraphReply takes its completion
    // handler from there.
    const Request& request = requestQueue_.front();
    // Any method other than Post is sent as Get.
    Library().Api(request.path, request.httpMethod == HttpMethod::Post ? Client::HttpMethod::Post : Client::HttpMethod::Get,
                  [self = weak_from_this()](const std::optional<Client::Reply>& reply) {
                      const auto facebook = self.lock();
                      if (!facebook) return;
                      if (reply)
                          facebook->OnGraphReply(reply->rawResult, reply->error);
                      else
                          facebook->OnGraphReply(std::nullopt, {});
                  },
                  request.parameters ? std::map<std::string, std::string>(request.parameters->begin(), request.parameters->end())
                                     : std::map<std::string, std::string>{});
}

void Facebook::OnGraphReply(const std::optional<std::string>& rawResult, const std::string& error) {
    // An Initialize in between started a new queue: the answer belongs to none of its requests.
    if (requestQueue_.empty()) return;
    // Moved out and popped before anything else runs, so the completion handler can queue further
    // requests without disturbing this one.
    Request request = std::move(requestQueue_.front());
    requestQueue_.pop_front();
    requestInProgress_ = false;
    // The next request goes out now, not only at the next call: an answer never strands the queue.
    TrySendRequest();
    if (!request.completionHandler) return;
    // The handler gets either a text and a null tree, or no text and the parsed tree. No reply
    // gives EmptyResult as the text; an unparsable reply, or one with an error, gives the raw
    // reply.
    if (!rawResult) {
        request.completionHandler(std::string(EmptyResult), nullptr);
        return;
    }
    const auto tree = Parsed(*rawResult);
    if (!tree || Holds(tree, "error") || !error.empty())
        request.completionHandler(*rawResult, nullptr);
    else
        request.completionHandler(std::nullopt, tree);
}

void Facebook::Share(const std::string& subject, const std::string& link, const std::string& pictureUrl,
                     const std::string& shareMessage) {
    // The library takes the link first and the message before the picture, unlike this method's
    // own order.
    Library().ShareLink(link, subject, shareMessage, pictureUrl, {});
}

PluginResult Facebook::AppRequest(const std::string&, const std::vector<std::string>&, const std::string&) {
    return NotImplemented("Facebook.AppRequest");
}

PluginResult Facebook::ShareWithTexture(const std::string&, const std::string&) {
    return NotImplemented("Facebook.ShareWithTexture");
}

}  // namespace Social

PluginResult SocialPlugins::OpenSharePanel(const std::vector<std::string>&, const std::string&, float, float) {
    return NotImplemented("SocialPlugins.OpenSharePanel");
}

PluginResult SocialPlugins::OpenSharePanel(const std::string&, const std::string&, const std::string&) {
    return NotImplemented("SocialPlugins.OpenSharePanel");
}

QLSDKPluginsService::QLSDKPluginsService()
    : system_(std::make_shared<SystemNative>()),
      config_(std::make_shared<Configuration::Config>()),
      social_(std::make_shared<SocialPlugins>()) {}

PluginResult QLSDKPluginsService::SetGameState(const std::string&) {
    return NotImplemented("QLSDKPluginsService.SetGameState");
}

void QLSDKPluginsService::OnInitialize() {
    // The event comes last, so its handlers find both parts initialized. The system part is left
    // out, since its Initialize just reports that it is not implemented.
    config_->Initialize();
    social_->Initialize();
    initialized_.Invoke();
}

void QLSDKPluginsService::OnDeinitialize() {
    // Stops the parts in the reverse of their starting order.
    social_->Deinitialize();
    config_->Deinitialize();
}

}  // namespace Halvoran::QLSDKPlugins
