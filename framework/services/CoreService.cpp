/*
 * Guards service start and stop with one flag per service, so a repeated call logs a warning and
 * skips the service's own step. The synchronous base sets the flag when the step returns; the
 * asynchronous one sets it in the callback it hands to the step, then raises the outcome event.
 */
#include "framework/services/CoreService.h"

#include <memory>
#include <typeinfo>

#include "framework/collections/TypeNames.h"
#include "framework/logging/Log.h"

namespace Halvoran {

namespace {

void WarnAlreadyInitialized(const ICoreServiceBase& service) {
    Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                       ServiceTypeName(service));
}

void WarnNotInitialized(const ICoreServiceBase& service) {
    Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.", ServiceTypeName(service));
}

}  // namespace

// typeid on a polymorphic reference gives the object's dynamic class, so the warnings name the
// concrete service.
std::string ServiceTypeName(const ICoreServiceBase& service) {
    return FullTypeName(typeid(service));
}

void CoreService::Initialize() {
    if (isInitialized_) {
        WarnAlreadyInitialized(*this);
        return;
    }
    OnInitialize();
    isInitialized_ = true;
}

void CoreService::Deinitialize() {
    if (!isInitialized_) {
        WarnNotInitialized(*this);
        return;
    }
    // If this throws, the flag stays true and Deinitialize can be called again.
    OnDeinitialize();
    isInitialized_ = false;
}

void AsyncCoreService::Initialize() {
    if (isInitialized_) {
        WarnAlreadyInitialized(*this);
        return;
    }
    willInitialize_.Invoke();
    // A service that calls back twice must not report two outcomes: the engine waits for
    // exactly one.
    auto reported = std::make_shared<bool>(false);
    // Copies of the callback share one reported flag. It captures this without owning it, so the
    // service must outlive a pending callback.
    OnInitialize([this, reported](bool success) {
        if (*reported) return;
        *reported = true;
        // Stored before the event, so handlers already see the outcome in IsInitialized.
        isInitialized_ = success;
        if (success)
            initializationSucceeded_.Invoke();
        else
            initializationFailed_.Invoke();
    });
}

void AsyncCoreService::Deinitialize() {
    if (!isInitialized_) {
        WarnNotInitialized(*this);
        isInitialized_ = false;
        deinitialized_.Invoke();
        return;
    }
    willDeinitialize_.Invoke();
    auto reported = std::make_shared<bool>(false);
    OnDeinitialize([this, reported] {
        if (*reported) return;
        *reported = true;
        isInitialized_ = false;
        deinitialized_.Invoke();
    });
}

}  // namespace Halvoran
