/*
 * Forwards static calls to whichever FacebookService the source returns at that moment. The
 * service is looked up on every call and not cached, so a call that found none can succeed later
 * without any reset. Callbacks and handlers are moved to the service, which does the work.
 */
#include "services/social/SocialIncentiveFacade.h"

#include <utility>

#include "framework/Core.h"

namespace Halvoran::SocialIncentive {

// Returns the function's static by reference, so assigning to it replaces the source for all later
// calls in the process.
Facebook::ServiceSource& Facebook::Source() {
    static ServiceSource source = [] { return Core::GetService<FacebookService>(); };
    return source;
}

std::shared_ptr<FacebookService> Facebook::Service() {
    const auto& source = Source();
    // An empty source is treated like a missing service.
    return source ? source() : nullptr;
}

// The pointer leads into the service, while the local owner is released on return. It stays valid
// only as long as something else keeps the service alive.
PluginsIncentive* Facebook::LikeIncentive() {
    const auto service = Service();
    return service ? &service->LikeIncentive() : nullptr;
}

PluginsIncentive* Facebook::LoginIncentive() {
    const auto service = Service();
    return service ? &service->LoginIncentive() : nullptr;
}

void Facebook::Like(Incentive::Result callback) {
    // The callback is moved only when a service exists. Otherwise it is still intact and is called
    // before Like returns, so callers must be ready for an immediate answer.
    if (const auto service = Service())
        service->Like(std::move(callback));
    else if (callback)
        callback(false, false);
}

void Facebook::Login(Incentive::Result callback) {
    if (const auto service = Service())
        service->Login(std::move(callback));
    else if (callback)
        callback(false, false);
}

void Facebook::Logout(std::function<void(bool)> callback) {
    if (const auto service = Service())
        service->Logout(std::move(callback));
    else if (callback)
        callback(false);
}

void Facebook::OpenWebsite(std::function<void(bool)> callback) {
    if (const auto service = Service())
        service->OpenWebsite(std::move(callback));
    else if (callback)
        callback(false);
}

// None has two causes: no service, or a type the service doesn't know.
Incentive* Facebook::GetIncentive(FacebookService::IncentiveType type) {
    const auto service = Service();
    return service ? service->GetIncentive(type) : nullptr;
}

bool Facebook::IsLoginAwardAvailable() {
    const auto service = Service();
    return service && service->IsLoginAwardAvailable();
}

// Without a service the handler is dropped, not kept for later, so the caller has to add it again
// once a service exists.
EventToken Facebook::AddLikeResult(ResultHandler handler) {
    const auto service = Service();
    return service ? service->LikeResult().Add(std::move(handler)) : EventToken{};
}

// A token belongs to the event of the service that issued it. If the source has been replaced
// since, the removal goes to the new service's event and not to the one holding the handler.
bool Facebook::RemoveLikeResult(EventToken token) {
    const auto service = Service();
    return service && service->LikeResult().Remove(token);
}

EventToken Facebook::AddLoginResult(ResultHandler handler) {
    const auto service = Service();
    return service ? service->LoginResult().Add(std::move(handler)) : EventToken{};
}

bool Facebook::RemoveLoginResult(EventToken token) {
    const auto service = Service();
    return service && service->LoginResult().Remove(token);
}

EventToken Facebook::AddDataChanged(std::function<void()> handler) {
    const auto service = Service();
    return service ? service->DataChanged().Add(std::move(handler)) : EventToken{};
}

bool Facebook::RemoveDataChanged(EventToken token) {
    const auto service = Service();
    return service && service->DataChanged().Remove(token);
}

}  // namespace Halvoran::SocialIncentive
