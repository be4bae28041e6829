#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "framework/services/CoreService.h"
#include "services/social/FacebookService.h"
#include "services/social/Incentive.h"

namespace Halvoran::SocialIncentive {

// The Facebook incentives for screens: every call goes to the registered FacebookService. Without
// one nothing is opened or paid: a like or login reports (false, false), a logout or page
// opening false, an incentive is none and the events take no handlers.
class Facebook : public CoreService {
public:
    using ServiceSource = std::function<std::shared_ptr<FacebookService>()>;

    // Where the facade finds the service: the framework's registered one, unless replaced.
    static ServiceSource& Source();
    static std::shared_ptr<FacebookService> Service();

    static PluginsIncentive* LikeIncentive();
    static PluginsIncentive* LoginIncentive();
    static void Like(Incentive::Result callback = {});
    static void Login(Incentive::Result callback = {});
    static void Logout(std::function<void(bool)> callback = {});
    static void OpenWebsite(std::function<void(bool)> callback = {});
    static Incentive* GetIncentive(FacebookService::IncentiveType type);
    static bool IsLoginAwardAvailable();

    // The service's events; a handler added without a service is refused (an empty token).
    using ResultHandler = std::function<void(bool wasCallSuccessful, bool wasIncentiveAwarded)>;
    static EventToken AddLikeResult(ResultHandler handler);
    static bool RemoveLikeResult(EventToken token);
    static EventToken AddLoginResult(ResultHandler handler);
    static bool RemoveLoginResult(EventToken token);
    static EventToken AddDataChanged(std::function<void()> handler);
    static bool RemoveDataChanged(EventToken token);

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

}  // namespace Halvoran::SocialIncentive
