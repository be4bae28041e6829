#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Event.h"
#include "framework/properties/PropertyTree.h"
#include "framework/initialization/CoreClass.h"
#include "framework/initialization/ServiceTypeSource.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Initialization {

// One type named by a service's dependency mark. A name that resolves to no type keeps its
// name and no type: no service matches it, so a required one is reported missing and an
// initialize-after one is ignored.
struct ServiceDependency {
    std::string FullName;
    const Reflection::TypeInfo* Type = nullptr;
};

// The start-up engine's handle on one service: which class implements it, which type
// identifies it, what it depends on, its instance and its initialization state. The instance
// is created before any service is initialized and published on the facade property whose
// declared type is the identifying type.
template <typename T>
class CoreServiceInitializer {
public:
    using TypeInfo = Reflection::TypeInfo;
    using Dependencies = std::vector<ServiceDependency>;
    using InitializeCallback = std::function<void(bool success)>;
    using DeinitializeCallback = std::function<void()>;

    virtual ~CoreServiceInitializer() = default;
    CoreServiceInitializer(const CoreServiceInitializer&) = delete;
    CoreServiceInitializer& operator=(const CoreServiceInitializer&) = delete;

    // The service type's name, " - ", and the initializer's class name.
    virtual std::string ToString() const;
    // The implementation class; none when a configurable service's class was not found.
    virtual const TypeInfo* ServiceType() const = 0;
    virtual const TypeInfo* ServiceIdentifyingType() const = 0;
    virtual void Initialize() {}
    // Creates the instance (once) and publishes it.
    virtual void CreateServiceInstance();
    // Forgets the instance and empties its facade property.
    virtual void ClearServiceInstance();

    bool CanCreateInstance() const { return ServiceType() != nullptr; }
    // From the service class's own mark, else from its identifying type's own mark; false
    // without either.
    bool FailCoreInitializationOnServiceInitializationFail() const;
    // Initializes the service; the callback gets the outcome (later, for an asynchronous
    // service). An exception thrown by the service's own initialization propagates.
    void InitializeService(InitializeCallback callback);
    void DeinitializeService(DeinitializeCallback callback);
    // Reads the implementation class's own dependency marks (the newer form first).
    void InitializeRequiredServicesTypesList();

    // Whether the type names this service: its implementation class, its identifying type, or
    // an obsolete type related to the identifying type by inheritance either way.
    bool IsMatchingDependency(const TypeInfo* type) const;

    const std::shared_ptr<T>& ServiceInstance() const { return serviceInstance_; }
    const std::shared_ptr<IAsyncCoreService>& AsyncService() const { return asyncService_; }
    const CoreProperty* CorePropertyInfo() const { return corePropertyInfo_; }
    void SetCorePropertyInfo(const CoreProperty* property) { corePropertyInfo_ = property; }
    // None when the class carries no such mark; an empty list for an empty mark.
    const std::optional<Dependencies>& RequiredServices() const { return requiredServices_; }
    const std::optional<Dependencies>& InitializeAfterServices() const { return initializeAfterServices_; }
    bool IsServiceInitialized() const { return isServiceInitialized_; }

protected:
    explicit CoreServiceInitializer(ServiceTypeSource types) : types_(types) {}
    virtual std::string InitializerClassName() const = 0;

    ServiceTypeSource types_;

private:
    std::optional<Dependencies> ReadDependencies(const std::vector<std::string>* names) const;
    void OnInitializationSucceeded();
    void OnInitializationFailed();
    void OnDeinitialized();

    InitializeCallback initializeCallback_;
    DeinitializeCallback deinitializeCallback_;
    std::shared_ptr<T> serviceInstance_;
    std::shared_ptr<void> instanceObject_;
    const CoreProperty* corePropertyInfo_ = nullptr;
    std::optional<Dependencies> requiredServices_;
    std::optional<Dependencies> initializeAfterServices_;
    bool isServiceInitialized_ = false;
    std::shared_ptr<IAsyncCoreService> asyncService_;
    // The async service's initialization and deinitialization events.
    std::array<ScopedSubscription, 3> asyncSubscriptions_;
};

// A configurable framework service: the implementation class comes from the configuration at
// the identifying interface's ServiceTypeKeyAttribute, else from the mark's default type.
template <typename T>
class TypeConfigurableCoreServiceInitializer : public CoreServiceInitializer<T> {
public:
    using TypeInfo = Reflection::TypeInfo;

    // serviceIdentifyingType must be given (ArgumentNullException "serviceIdentifyingType");
    // config may be none.
    TypeConfigurableCoreServiceInitializer(const TypeInfo* serviceIdentifyingType, std::shared_ptr<PropertyTree> config,
                                           ServiceTypeSource types = ServiceTypeSource());

    const TypeInfo* ServiceType() const override { return serviceType_; }
    const TypeInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType_; }
    // Resolves the implementation class, then reads its dependency marks when it was found.
    void Initialize() override;
    // The mark that makes an interface configurable.
    virtual std::type_index TypeDefiningAttributeType() const;
    virtual void ResolveServiceType();

protected:
    std::string InitializerClassName() const override { return "TypeConfigurableCoreServiceInitializer`1"; }

private:
    const TypeInfo* serviceType_ = nullptr;
    const TypeInfo* serviceIdentifyingType_;
    std::shared_ptr<PropertyTree> config_;
};

// Any other service: a concrete class found by the scan. Its identifying type is its first
// interface that carries ServiceIdentifyingTypeAttribute, else the class itself.
template <typename T>
class TypeCoreServiceInitializer : public CoreServiceInitializer<T> {
public:
    using TypeInfo = Reflection::TypeInfo;

    // serviceType must be given (ArgumentNullException "serviceType").
    explicit TypeCoreServiceInitializer(const TypeInfo* serviceType, ServiceTypeSource types = ServiceTypeSource());

    const TypeInfo* ServiceType() const override { return serviceType_; }
    const TypeInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType_; }

protected:
    std::string InitializerClassName() const override { return "TypeCoreServiceInitializer`1"; }

private:
    const TypeInfo* serviceType_;
    const TypeInfo* serviceIdentifyingType_;
};

// The last part of a dotted full name ("Halvoran.UI.IUIService" -> "IUIService").
std::string ShortName(const Reflection::TypeInfo& type);

extern template class CoreServiceInitializer<ICoreService>;
extern template class TypeConfigurableCoreServiceInitializer<ICoreService>;
extern template class TypeCoreServiceInitializer<ICoreService>;

}  // namespace Halvoran::Initialization
