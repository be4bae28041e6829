/*
 * Takes one service from its type to a running instance and back. A service type is either looked
 * up in the configuration or given directly, and its marks then yield the dependencies that must
 * be known before services can be ordered. The instance is created in a separate step, which must
 * come before initialization because a service without an instance reports failure. Synchronous
 * services report within the call, while asynchronous ones report through events that release a
 * stored callback. Clearing drops the instance but does not stop it, so deinitialization has to
 * come first.
 */
#include "framework/initialization/CoreServiceInitializer.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"
#include "base/text/Format.h"

namespace Halvoran::Initialization {

using Reflection::TypeInfo;
using Reflection::TypeOf;

// Cuts at the first '[' before looking for the last dot, because generic arguments can contain
// dots themselves. "A.B.Box[C.D]" becomes "A.B.Box" and then "Box"; a name with neither character
// comes back whole.
std::string ShortName(const TypeInfo& type) {
    const std::string& fullName = type.FullName();
    const auto genericArguments = fullName.find('[');
    const std::string_view plain = std::string_view(fullName).substr(0, genericArguments);
    const auto dot = plain.rfind('.');
    return std::string(dot == std::string_view::npos ? plain : plain.substr(dot + 1));
}

template <typename T>
std::string CoreServiceInitializer<T>::ToString() const {
    const TypeInfo* type = ServiceType();
    return (type ? ShortName(*type) : std::string()) + " - " + InitializerClassName();
}

template <typename T>
void CoreServiceInitializer<T>::CreateServiceInstance() {
    // Either pointer being set blocks a second creation. After a failed cast only instanceObject_
    // may be held, and that too prevents another attempt until ClearServiceInstance.
    if (serviceInstance_ || instanceObject_ || !CanCreateInstance()) return;
    const TypeInfo& type = *ServiceType();
    auto object = Utility::ReflectionUtility::CreateInstance(&type);
    instanceObject_ = object;
    // CastTo gives the address of the T part, which may differ from the object's own address. The
    // shared_ptr built from it shares ownership with object, so the whole object lives as long as
    // either pointer does.
    auto* service = static_cast<T*>(type.CastTo(TypeOf<T>(), object.get()));
    if (service) serviceInstance_ = std::shared_ptr<T>(object, service);

    const TypeInfo* identifying = ServiceIdentifyingType();
    // The object must be both a T and an implementation of the identifying type, since a
    // configured name can point to any class. Leaving here means that a mismatch gets no event
    // subscriptions and is not written to the core property.
    if (!service || !identifying || !type.CastTo(*identifying, object.get())) {
        Exceptions::Throw(InvalidCastException(Text::FormatWith(
            "'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.", type.FullName(),
            identifying ? identifying->FullName() : std::string())));
        return;
    }

    // Subscribing at creation ensures that the handlers are in place before InitializeService can
    // trigger a report.
    if (auto async = std::dynamic_pointer_cast<IAsyncCoreService>(serviceInstance_)) {
        asyncService_ = async;
        asyncSubscriptions_ = {
            async->InitializationSucceeded().Subscribe([this] { OnInitializationSucceeded(); }),
            async->InitializationFailed().Subscribe([this] { OnInitializationFailed(); }),
            async->Deinitialized().Subscribe([this] { OnDeinitialized(); }),
        };
    }
    if (corePropertyInfo_) corePropertyInfo_->SetValue(instanceObject_, type);
}

template <typename T>
void CoreServiceInitializer<T>::ClearServiceInstance() {
    asyncSubscriptions_ = {};
    asyncService_.reset();
    serviceInstance_.reset();
    instanceObject_.reset();
    if (corePropertyInfo_) corePropertyInfo_->Clear();
}

// A mark on the implementation takes precedence over one on the identifying type, even when its
// value is false. With no mark on either, the answer is false.
template <typename T>
bool CoreServiceInitializer<T>::FailCoreInitializationOnServiceInitializationFail() const {
    using Mark = ServiceInitializationConfigurationAttribute;
    const Mark* mark = ServiceType() ? ServiceType()->template GetMark<Mark>() : nullptr;
    if (!mark && ServiceIdentifyingType()) mark = ServiceIdentifyingType()->template GetMark<Mark>();
    return mark && mark->FailCoreInitializationOnServiceInitializationFail;
}

template <typename T>
void CoreServiceInitializer<T>::InitializeService(InitializeCallback callback) {
    // An already initialized service reports success at once and is not initialized again.
    if (isServiceInitialized_) {
        if (callback) callback(true);
        return;
    }
    const std::string identifyingName = ServiceIdentifyingType() ? ShortName(*ServiceIdentifyingType()) : "";
    if (asyncService_) {
        // Stored before the service starts, because it may report within its Initialize call and
        // the handler would then find no callback.
        initializeCallback_ = std::move(callback);
        Log::InfoFormat("Will initialize service asynchronously: {0}", identifyingName);
        asyncService_->Initialize();
        return;
    }
    if (!serviceInstance_) {
        if (callback) callback(false);
        return;
    }
    // Not for the editor's logger configurator: it is itself still setting the logger up.
    if (ShortName(*ServiceType()) != "EditorLoggerConfiguratorService")
        Log::InfoFormat("Will initialize service synchronously: {0}", identifyingName);
    serviceInstance_->Initialize();
    // Initialize returns no result here, so success is read from the service's own state.
    isServiceInitialized_ = serviceInstance_->IsInitialized();
    if (callback) callback(isServiceInitialized_);
}

// An asynchronous service calls back when its Deinitialized event arrives. Otherwise the callback
// runs before this returns, also when there is no instance, so a caller walking a list of services
// can move on.
template <typename T>
void CoreServiceInitializer<T>::DeinitializeService(DeinitializeCallback callback) {
    if (asyncService_) {
        deinitializeCallback_ = std::move(callback);
        asyncService_->Deinitialize();
        return;
    }
    if (serviceInstance_) {
        serviceInstance_->Deinitialize();
        isServiceInitialized_ = serviceInstance_->IsInitialized();
    }
    if (callback) callback();
}

template <typename T>
void CoreServiceInitializer<T>::OnInitializationSucceeded() {
    isServiceInitialized_ = true;
    // The member is emptied before the call, so a repeated report finds nothing to run and the
    // callback may itself store a new one.
    if (auto callback = std::exchange(initializeCallback_, nullptr)) callback(true);
}

template <typename T>
void CoreServiceInitializer<T>::OnInitializationFailed() {
    isServiceInitialized_ = false;
    if (auto callback = std::exchange(initializeCallback_, nullptr)) callback(false);
}

template <typename T>
void CoreServiceInitializer<T>::OnDeinitialized() {
    isServiceInitialized_ = false;
    if (auto callback = std::exchange(deinitializeCallback_, nullptr)) callback();
}

// No list (nullopt) stays distinct from an empty list. A name that resolves to no type keeps its
// entry, so the name remains available beside the null type.
template <typename T>
std::optional<typename CoreServiceInitializer<T>::Dependencies> CoreServiceInitializer<T>::ReadDependencies(
    const std::vector<std::string>* names) const {
    if (!names) return std::nullopt;
    Dependencies dependencies;
    dependencies.reserve(names->size());
    for (const auto& name : *names) dependencies.push_back({name, types_.GetType(name)});
    return dependencies;
}

// The two lists are read independently. For each, the Modules mark counts only when the Services
// mark is absent; the names of both are not merged.
template <typename T>
void CoreServiceInitializer<T>::InitializeRequiredServicesTypesList() {
    const TypeInfo* type = ServiceType();
    if (!type) return;
    std::optional<std::vector<std::string>> required;
    if (auto mark = type->GetMark<RequiredServicesAttribute>())
        required = mark->RequiredServicesTypeNames();
    else if (auto former = type->GetMark<RequiredModulesAttribute>())
        required = former->RequiredModulesTypeNames();
    std::optional<std::vector<std::string>> after;
    if (auto mark = type->GetMark<InitializeAfterServicesAttribute>())
        after = mark->ServicesTypeNames();
    else if (auto former = type->GetMark<InitializeAfterModulesAttribute>())
        after = former->ModulesTypeNames();
    requiredServices_ = ReadDependencies(required ? &*required : nullptr);
    initializeAfterServices_ = ReadDependencies(after ? &*after : nullptr);
}

template <typename T>
bool CoreServiceInitializer<T>::IsMatchingDependency(const TypeInfo* type) const {
    if (!type) return false;
    if (type == ServiceType() || type == ServiceIdentifyingType()) return true;
    const TypeInfo* identifying = ServiceIdentifyingType();
    // An obsolete type also matches when it is a base or a derived type of the identifying type,
    // so dependencies naming the old type still find this service. Types without that mark must
    // match exactly.
    return identifying && type->HasMark<ObsoleteAttribute>() &&
           (type->IsAssignableFrom(*identifying) || identifying->IsAssignableFrom(*type));
}

template <typename T>
TypeConfigurableCoreServiceInitializer<T>::TypeConfigurableCoreServiceInitializer(
    const TypeInfo* serviceIdentifyingType, std::shared_ptr<PropertyTree> config, ServiceTypeSource types)
    : CoreServiceInitializer<T>(types), serviceIdentifyingType_(serviceIdentifyingType), config_(std::move(config)) {
    if (!serviceIdentifyingType) throw ArgumentNullException("serviceIdentifyingType");
}

template <typename T>
void TypeConfigurableCoreServiceInitializer<T>::Initialize() {
    ResolveServiceType();
    // Dependencies are read from the marks of the resolved type, so resolution has to come first.
    if (serviceType_) this->InitializeRequiredServicesTypesList();
}

template <typename T>
std::type_index TypeConfigurableCoreServiceInitializer<T>::TypeDefiningAttributeType() const {
    return Reflection::MarkType<ServiceTypeKeyAttribute>();
}

template <typename T>
void TypeConfigurableCoreServiceInitializer<T>::ResolveServiceType() {
    serviceType_ = nullptr;
    const auto* mark = serviceIdentifyingType_->GetMark<ServiceTypeKeyAttribute>();
    if (!mark) {
        Log::ErrorFormat("Cannot Initialize Service of type {0}. No 'ServiceTypeKeyAttribute' found on it.",
                         serviceIdentifyingType_->FullName());
        return;
    }
    if (config_) {
        const auto leaf = config_->GetProperty(mark->TypeKey, std::string());
        const std::string configured = leaf ? leaf->Value() : std::string();
        if (!configured.empty()) {
            // A configured name is final: if it cannot be resolved, the service has no type and
            // DefaultType is not tried. Only a missing configuration, a missing entry or an empty
            // value leads to the default below.
            serviceType_ = this->types_.GetType(configured);
            if (!serviceType_) {
                Log::ErrorFormat(
                    "The reflected type {0} was not found in Assembly. This might have happened because of namespace "
                    "change. Please verify your 'Services Facade Config'",
                    configured);
            }
            return;
        }
    }
    if (!mark->DefaultType.empty()) serviceType_ = this->types_.GetType(mark->DefaultType);
}

template <typename T>
TypeCoreServiceInitializer<T>::TypeCoreServiceInitializer(const TypeInfo* serviceType, ServiceTypeSource types)
    : CoreServiceInitializer<T>(types), serviceType_(serviceType), serviceIdentifyingType_(serviceType) {
    if (!serviceType) throw ArgumentNullException("serviceType");
    // The first marked interface wins; without one, the class identifies itself.
    for (const TypeInfo* candidate : serviceType->Interfaces()) {
        if (candidate->HasMark<ServiceIdentifyingTypeAttribute>()) {
            serviceIdentifyingType_ = candidate;
            break;
        }
    }
    // Called from this constructor's body because it needs serviceType_, which is not yet set
    // while the base is being constructed.
    this->InitializeRequiredServicesTypesList();
}

// The member bodies are visible only here, so another interface type needs its own instantiation
// lines to link.
template class CoreServiceInitializer<ICoreService>;
template class TypeConfigurableCoreServiceInitializer<ICoreService>;
template class TypeCoreServiceInitializer<ICoreService>;

}  // namespace Halvoran::Initialization
