#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/initialization/CoreClass.h"
#include "framework/initialization/CoreServiceInitializer.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/initialization/ServiceTypeSource.h"
#include "framework/initialization/ServicesFacadeConfigNode.h"
#include "framework/reflection/TypeOf.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Initialization {

// The start-up engine. It loads the configuration, creates the remote-configuration handler
// (and may wait for it), finds every class that implements TCoreServiceInterface, picks the
// implementation of each configurable service (an interface carrying
// TTypeConfigurationAttribute) from the configuration, orders all services so that each comes
// after the services it needs, creates and publishes every instance, and then initializes the
// services strictly one after the other, waiting for each asynchronous one (across frames)
// before it starts the next. Deinitialization walks the same list backwards.
//
// A start that cannot go on (a dependency cycle, required services missing, a stopping
// service that failed, an error thrown while discovering, creating or initializing services)
// ends as a failure: the services it had initialized are deinitialized, last to first (waiting
// for asynchronous ones), before the failure is reported; the engine then is no longer
// initializing, keeps its list and instances for lookups, and a later Initialize is accepted.
//
// Main thread only; asynchronous services and the handler must report on the main thread.
template <typename TCoreServiceInterface, typename TTypeConfigurableCoreServiceInitializer,
          typename TTypeConfigurationAttribute>
class CoreInitializer {
public:
    using TypeInfo = Reflection::TypeInfo;
    using Initializer = CoreServiceInitializer<TCoreServiceInterface>;
    using InitializerPtr = std::shared_ptr<Initializer>;
    using InitializeCallback = std::function<void(bool success)>;
    using DeinitializeCallback = std::function<void()>;

    // coreClassType must be given (ArgumentNullException "coreClassType"). types: where
    // services are found, the program's registry by default.
    explicit CoreInitializer(std::shared_ptr<const CoreClass> coreClassType, ServiceTypeSource types = ServiceTypeSource());
    ~CoreInitializer();
    CoreInitializer(const CoreInitializer&) = delete;
    CoreInitializer& operator=(const CoreInitializer&) = delete;

    // Loads the configuration once (ConfigTools::LoadConfig) and writes it into the core
    // class's Config property; nothing when a configuration is held. A core class without such
    // a property is an ArgumentException.
    void InitializeLocalConfig();
    // Node "servicesFacade", read on first use and cached until deinitialization; none while
    // there is no configuration.
    std::shared_ptr<Initialization::ServicesFacadeConfigNode> ServicesFacadeConfigNode();

    // Runs start-up; the callback gets the outcome (within the call, or later). Refused with a
    // warning, and without calling back, while initializing or initialized.
    void Initialize(InitializeCallback callback);
    void Deinitialize(DeinitializeCallback callback) { Deinitialize(true, std::move(callback)); }
    // Deinitializes the services from the last started to the first, then the handler; the
    // callback comes in every case, also when refused (not initialized, or already
    // deinitializing).
    void Deinitialize(bool clearServiceInstances, DeinitializeCallback callback);

    // The first service in start order whose implementation class can be assigned to T (its
    // identifying interface, another of its interfaces or bases, or the class itself); none
    // before discovery and after deinitialization, and none when that service has no instance.
    template <typename T>
    std::shared_ptr<T> GetService() const {
        if (!hasServiceInitializers_) return nullptr;
        const TypeInfo& wanted = Reflection::TypeOf<T>();
        for (const auto& initializer : coreServiceInitializers_) {
            const TypeInfo* type = initializer->ServiceType();
            if (type && wanted.IsAssignableFrom(*type)) return std::dynamic_pointer_cast<T>(initializer->ServiceInstance());
        }
        return nullptr;
    }

    // The initializers in start order once sorted; null before discovery and after
    // deinitialization.
    const std::vector<InitializerPtr>* CoreServiceInitializers() const {
        return hasServiceInitializers_ ? &coreServiceInitializers_ : nullptr;
    }

    bool IsInitialized() const { return isInitialized_; }
    bool IsInitializing() const { return isInitializing_; }
    void SetIsInitializing(bool value) { isInitializing_ = value; }
    bool IsDeinitializing() const { return isDeinitializing_; }
    // Raised as each service's deinitialization starts, in stop order (the reverse of start order).
    Halvoran::Event<const Initializer&>& ServiceWillDeinitialize() { return serviceWillDeinitialize_; }
    void SetIsDeinitializing(bool value) { isDeinitializing_ = value; }
    const std::shared_ptr<Halvoran::Config::Config>& Config() const { return config_; }
    const std::shared_ptr<IRemoteConfigHandler>& RemoteConfigHandler() const { return remoteConfigHandler_; }

private:
    struct SortItem;
    struct ServiceStep;

    const std::vector<CoreProperty>& CoreProperties() const { return coreClassType_->Properties; }
    const CoreProperty* FindCoreProperty(const TypeInfo& declaredType) const;
    // Runs a start-up step; an error it throws ends the start as a failure. False when the
    // start ended.
    template <typename Step>
    bool Guarded(Step&& step, const std::string& what);
    // S2.4: true when start-up waits for the handler.
    bool CreateRemoteConfigHandler();
    void OnRemoteConfigDownloaded(std::uint64_t start);
    // S3 and S6.
    void InitializeServices();
    bool DiscoverServices();
    std::vector<SortItem> DependenciesOf(const InitializerPtr& initializer, bool& setUpCorrectly) const;
    void InitializeNextServices();
    bool OnServiceInitialized(const Initializer& initializer, bool result);
    // A failure first stops what the start had started.
    void FinishInitialization(bool result);
    void RollBackNextServices();
    void CompleteInitialization(bool result);
    // The start that began as `start` is still running its services (not ended, not rolling
    // back).
    bool IsRunning(std::uint64_t start) const { return isInitializing_ && !rollingBack_ && start == startCount_; }
    void ReportConfigHashMismatch() const;
    // S7.
    void DeinitializeNextServices();
    // Stops one service; true when it reported within the call, else resume runs on its report.
    bool StopService(const InitializerPtr& initializer, std::function<void()> resume);
    void FinishDeinitialization();

    std::shared_ptr<const CoreClass> coreClassType_;
    ServiceTypeSource types_;
    std::shared_ptr<IRemoteConfigHandler> remoteConfigHandler_;
    const CoreProperty* remoteConfigHandlerPropertyInfo_ = nullptr;
    std::vector<InitializerPtr> coreServiceInitializers_;
    bool hasServiceInitializers_ = false;
    std::vector<const TypeInfo*> frameworkServiceTypes_;
    InitializeCallback initializationCallback_;
    DeinitializeCallback deinitializationCallback_;
    Halvoran::Event<const Initializer&> serviceWillDeinitialize_;
    std::size_t currentlyInitializedServiceIndex_ = 0;
    std::size_t currentlyDeinitializedServiceIndex_ = 0;
    std::size_t rollBackIndex_ = 0;
    bool rollingBack_ = false;
    bool clearServiceInstances_ = true;
    bool awaitingRemoteConfig_ = false;
    std::shared_ptr<Initialization::ServicesFacadeConfigNode> servicesFacadeConfigNode_;
    bool isInitialized_ = false;
    bool isInitializing_ = false;
    bool isDeinitializing_ = false;
    std::shared_ptr<Halvoran::Config::Config> config_;
    // Counts starts, so that a late report of an earlier start (a handler that calls back
    // twice) is told apart; and watched by every callback handed out, which does nothing once
    // the engine is gone.
    std::uint64_t startCount_ = 0;
    LifetimeGuard lifetime_;
};

// The facade's engine.
using FacadeCoreInitializer =
    CoreInitializer<ICoreService, TypeConfigurableCoreServiceInitializer<ICoreService>, ServiceTypeKeyAttribute>;

extern template class CoreInitializer<ICoreService, TypeConfigurableCoreServiceInitializer<ICoreService>,
                                      ServiceTypeKeyAttribute>;

}  // namespace Halvoran::Initialization
