#pragma once

#include <functional>
#include <string>

#include "base/Event.h"

namespace Halvoran {

// The contract every long-lived service follows. The start-up engine sees services only
// through it: it initializes them one after the other and deinitializes them in reverse.
//
// Interfaces derive virtually, so that a class can derive from one of the base classes below
// and also implement its identifying interface (itself an ICoreService) without getting two
// copies of the contract.
class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

// The mark by which the start-up engine finds services: every concrete class that implements
// it is a service. It adds nothing.
class ICoreService : public virtual ICoreServiceBase {};

// A service whose initialization and deinitialization finish later than the call. The engine
// waits for exactly one of InitializationSucceeded / InitializationFailed after Initialize and
// for Deinitialized after Deinitialize; they are raised on the main thread, possibly within the
// call.
class IAsyncCoreService : public virtual ICoreService {
public:
    virtual Event<>& WillInitialize() = 0;
    virtual Event<>& InitializationSucceeded() = 0;
    virtual Event<>& InitializationFailed() = 0;
    virtual Event<>& WillDeinitialize() = 0;
    virtual Event<>& Deinitialized() = 0;
};

// The dotted full name of a service's class, as log texts quote it: the registered name when
// the class is registered with the type registry, else the C++ name with "." for "::".
std::string ServiceTypeName(const ICoreServiceBase& service);

// Base of synchronous services. A service implements OnInitialize and OnDeinitialize; the
// contract's Initialize and Deinitialize guard them against being called twice (C++ cannot
// keep the contract's operation and the service's own step under one name, so the own steps
// carry the "On" prefix).
class CoreService : public virtual ICoreService {
public:
    bool IsInitialized() const final { return isInitialized_; }

    // Runs OnInitialize once; an exception it throws propagates and leaves the service not
    // initialized. A second call only warns.
    void Initialize() final;
    // Runs OnDeinitialize when initialized; otherwise only warns.
    void Deinitialize() final;

protected:
    CoreService() = default;

    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;

private:
    bool isInitialized_ = false;
};

// Base of asynchronous services: a service implements OnInitialize(callback) and
// OnDeinitialize(callback) and calls the callback when it is done, on the main thread.
class AsyncCoreService : public virtual IAsyncCoreService {
public:
    using InitializeCallback = std::function<void(bool success)>;
    using DeinitializeCallback = std::function<void()>;

    Event<>& WillInitialize() final { return willInitialize_; }
    Event<>& InitializationSucceeded() final { return initializationSucceeded_; }
    Event<>& InitializationFailed() final { return initializationFailed_; }
    Event<>& WillDeinitialize() final { return willDeinitialize_; }
    Event<>& Deinitialized() final { return deinitialized_; }

    bool IsInitialized() const final { return isInitialized_; }

    // Raises WillInitialize and starts OnInitialize; its callback stores the outcome and raises
    // InitializationSucceeded or InitializationFailed. When already initialized: a warning and
    // no event.
    void Initialize() final;
    // Raises WillDeinitialize and starts OnDeinitialize; its callback clears the state and
    // raises Deinitialized. When not initialized: a warning, and Deinitialized at once, so that
    // a waiting caller is never left hanging.
    void Deinitialize() final;

protected:
    AsyncCoreService() = default;

    virtual void OnInitialize(InitializeCallback callback) = 0;
    virtual void OnDeinitialize(DeinitializeCallback callback) = 0;

private:
    bool isInitialized_ = false;
    Event<> willInitialize_;
    Event<> initializationSucceeded_;
    Event<> initializationFailed_;
    Event<> willDeinitialize_;
    Event<> deinitialized_;
};

// Former names, kept so that old service code still builds.
class [[deprecated("ICoreModule is obsolete. Use ICoreService instead.")]] ICoreModule : public virtual ICoreService {};
class [[deprecated("CoreModule is obsolete. Use CoreService instead.")]] CoreModule : public CoreService {};
class [[deprecated("AsyncCoreModule is obsolete. Use AsyncCoreService instead.")]] AsyncCoreModule
    : public AsyncCoreService {};

}  // namespace Halvoran
