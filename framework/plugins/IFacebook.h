#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/input/records/FacebookAccessToken.h"
#include "framework/plugins/PluginResult.h"

namespace Halvoran {
class PropertyTree;
}

namespace Halvoran::Plugins::Social {

enum class HttpMethod { Get = 0, Post = 1 };

// A Graph answer: (error text, none) or (none, the parsed reply).
using GraphCompletionHandler =
    std::function<void(const std::optional<std::string>& error, const std::shared_ptr<PropertyTree>& result)>;
// Parameters of a Graph call, each sent as a form field holding its text.
using GraphParameters = std::map<std::string, std::string>;

// The Facebook plug-in: login, the user's name, invitations, Graph calls and the share dialog.
// Every answer arrives later on the main thread, as an event or a completion handler.
class IFacebook {
public:
    virtual ~IFacebook() = default;

    virtual bool IsAvailable() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string GetUserId() const = 0;
    // The client library has finished its own start.
    virtual Event<>& Initialized() = 0;

    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;

    // Ends in exactly one of LoginSuccess and LoginFail. None: the library's default read
    // permissions.
    virtual void Login() = 0;
    virtual void Login(const std::optional<std::vector<std::string>>& permissions) = 0;
    // Then LogoutSuccess.
    virtual void Logout() = 0;
    // Then FacebookUserNameDownloaded.
    virtual void GetUserName() = 0;

    // Ends in InviteSuccess once every batch was sent, or InviteFail.
    virtual void Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink) = 0;
    virtual void Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink,
                        const std::vector<std::string>& toFacebookUsers) = 0;

    // Graph calls go out one at a time, in the order they were asked for.
    virtual void GraphRequest(const std::string& path, GraphCompletionHandler completionHandler) = 0;
    virtual void GraphRequest(const std::string& path, HttpMethod httpMethod, GraphCompletionHandler completionHandler) = 0;
    virtual void GraphRequest(const std::string& path, HttpMethod httpMethod,
                              const std::optional<GraphParameters>& parameters, GraphCompletionHandler completionHandler) = 0;

    virtual void Share(const std::string& subject, const std::string& link, const std::string& pictureUrl,
                       const std::string& shareMessage) = 0;
    virtual PluginResult AppRequest(const std::string& message, const std::vector<std::string>& to,
                                    const std::string& title) = 0;
    virtual PluginResult ShareWithTexture(const std::string& subject, const std::string& shareMessage) = 0;
    // Asks the plug-in to like the game's page; nothing is reported back.
    virtual PluginResult Like() = 0;

    virtual Event<const FacebookLoginResult&>& LoginSuccess() = 0;
    virtual Event<>& LoginFail() = 0;
    virtual Event<>& LogoutSuccess() = 0;
    virtual Event<>& InviteSuccess() = 0;
    virtual Event<>& InviteFail() = 0;
    virtual Event<const std::string&>& FacebookUserNameDownloaded() = 0;
    virtual Event<>& AppRequestSuccess() = 0;
    virtual Event<>& AppRequestFail() = 0;
};

}  // namespace Halvoran::Plugins::Social
