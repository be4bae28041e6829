#include "framework/initialization/CoreInitializer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/collections/ListExtensions.h"
#include "framework/config/ConfigTools.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/utility/ReflectionUtility.h"
#include "base/text/Format.h"
#include "framework/logging/ExceptionText.h"

namespace Halvoran::Initialization {

using Reflection::TypeInfo;
using Reflection::TypeOf;

#define CORE_INITIALIZER_TEMPLATE                                                                         \
    template <typename TCoreServiceInterface, typename TTypeConfigurableCoreServiceInitializer,         \
              typename TTypeConfigurationAttribute>
#define CORE_INITIALIZER \
    CoreInitializer<TCoreServiceInterface, TTypeConfigurableCoreServiceInitializer, TTypeConfigurationAttribute>

// An initializer as the topological sort handles it: compared by identity, shown by ToString
// in the sort's cycle error.
CORE_INITIALIZER_TEMPLATE
struct CORE_INITIALIZER::SortItem {
    InitializerPtr initializer;
    std::string ToString() const { return initializer->ToString(); }
    bool operator==(const SortItem& other) const { return initializer == other.initializer; }
};

// The outcome of one service's initialization while the call that started it is still
// running: a service that reports within the call is handled by the loop, one that reports
// later resumes it.
CORE_INITIALIZER_TEMPLATE
struct CORE_INITIALIZER::ServiceStep {
    bool insideCall = true;
    bool reported = false;
    bool result = false;
};

CORE_INITIALIZER_TEMPLATE
CORE_INITIALIZER::CoreInitializer(std::shared_ptr<const CoreClass> coreClassType, ServiceTypeSource types)
    : coreClassType_(std::move(coreClassType)), types_(types) {
    if (!coreClassType_) throw ArgumentNullException("coreClassType");
}

CORE_INITIALIZER_TEMPLATE
CORE_INITIALIZER::~CoreInitializer() {
    // The initializers unsubscribe from their services as they go.
    coreServiceInitializers_.clear();
}

CORE_INITIALIZER_TEMPLATE
const CoreProperty* CORE_INITIALIZER::FindCoreProperty(const TypeInfo& declaredType) const {
    for (const auto& property : CoreProperties()) {
        if (&property.PropertyType() == &declaredType) return &property;
    }
    return nullptr;
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::InitializeLocalConfig() {
    if (config_) return;
    const CoreProperty* property = FindCoreProperty(TypeOf<Halvoran::Config::Config>());
    if (!property) {
        throw ArgumentException(Text::FormatWith(
            "Type '{0}' does not contain public static Config property and as such is not fit to be treated as "
            "'Core' class.",
            coreClassType_->FullName));
    }
    auto config = Halvoran::Config::ConfigTools::LoadConfig();
    property->SetValue(config, TypeOf<Halvoran::Config::Config>());
    config_ = std::move(config);
}

CORE_INITIALIZER_TEMPLATE
std::shared_ptr<ServicesFacadeConfigNode> CORE_INITIALIZER::ServicesFacadeConfigNode() {
    if (!config_) return nullptr;
    if (!servicesFacadeConfigNode_) {
        servicesFacadeConfigNode_ =
            config_->GetDeserializedPropertyTree<Initialization::ServicesFacadeConfigNode>(
                Initialization::ServicesFacadeConfigNode::NodeKey);
        // Only a node type that was never registered reads as nothing: its defaults hold.
        if (!servicesFacadeConfigNode_)
            servicesFacadeConfigNode_ = std::make_shared<Initialization::ServicesFacadeConfigNode>();
    }
    return servicesFacadeConfigNode_;
}

CORE_INITIALIZER_TEMPLATE
template <typename Step>
bool CORE_INITIALIZER::Guarded(Step&& step, const std::string& what) {
    const std::uint64_t start = startCount_;
    try {
        step();
        return IsRunning(start);
    } catch (...) {
        // An error of code that ran after this start had ended (a completion handler) is not
        // the start's to report.
        if (!IsRunning(start)) throw;
        const auto error = std::current_exception();
        Log::Error([what, error] { return "Core initialization failed. " + what + ": " + Utility::ExceptionText(error); });
        FinishInitialization(false);
        return false;
    }
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::Initialize(InitializeCallback callback) {
    if (isInitialized_) {
        Log::Warning("Core is already initialized. Cannot initialize it again until it's deinitialized.");
        return;
    }
    if (isInitializing_) {
        Log::Warning(
            "Core is in process of initialization. Cannot Initialize it again until current initialization process "
            "fails or until it's deinitialized.");
        return;
    }
    isInitializing_ = true;
    ++startCount_;
    initializationCallback_ = std::move(callback);

    bool waitForHandler = false;
    if (!Guarded([&] {
            InitializeLocalConfig();
            waitForHandler = CreateRemoteConfigHandler();
        },
                 "Loading the configuration or starting the remote-configuration handler threw"))
        return;
    if (waitForHandler) return;
    InitializeServices();
    ReportConfigHashMismatch();
}

CORE_INITIALIZER_TEMPLATE
bool CORE_INITIALIZER::CreateRemoteConfigHandler() {
    if (auto stale = std::exchange(remoteConfigHandler_, nullptr)) {
        // Left by a start that failed, which deinitializes nothing: it must not go on
        // following the framework beside the new one.
        if (remoteConfigHandlerPropertyInfo_) remoteConfigHandlerPropertyInfo_->Clear();
        stale->Deinitialize(nullptr);
    }
    remoteConfigHandlerPropertyInfo_ = FindCoreProperty(TypeOf<IRemoteConfigHandler>());
    if (!remoteConfigHandlerPropertyInfo_) return false;
    const auto node = ServicesFacadeConfigNode();
    auto isHandler = [](const TypeInfo* candidate) {
        return candidate && candidate->CanCreateInstance() && TypeOf<IRemoteConfigHandler>().IsAssignableFrom(*candidate);
    };
    const TypeInfo* type = types_.GetTypeIncludingFormerNames(node->remoteConfigHandlerTypeName);
    // A name from the configuration that creates no handler would turn remote patching off for
    // good, and no patch could come to mend it.
    if (!isHandler(type) && node->remoteConfigHandlerTypeName != Initialization::ServicesFacadeConfigNode::DefaultRemoteConfigHandlerTypeName) {
        Log::ErrorFormat("remoteConfigHandlerTypeName '{0}' does not name a remote-configuration handler; the default "
                         "'{1}' is used",
                         node->remoteConfigHandlerTypeName,
                         std::string(Initialization::ServicesFacadeConfigNode::DefaultRemoteConfigHandlerTypeName));
        type = types_.GetTypeIncludingFormerNames(Initialization::ServicesFacadeConfigNode::DefaultRemoteConfigHandlerTypeName);
    }
    if (!isHandler(type)) return false;
    auto object = Utility::ReflectionUtility::CreateInstance(type);
    auto* handler = static_cast<IRemoteConfigHandler*>(type->CastTo(TypeOf<IRemoteConfigHandler>(), object.get()));
    if (!handler) return false;
    remoteConfigHandler_ = std::shared_ptr<IRemoteConfigHandler>(object, handler);
    remoteConfigHandlerPropertyInfo_->SetValue(object, *type);

    if (remoteConfigHandler_->IsAwaitable() && node->waitForRemoteConfig) {
        const std::uint64_t start = startCount_;
        awaitingRemoteConfig_ = true;
        remoteConfigHandler_->Initialize(lifetime_.Guard([this, start] { OnRemoteConfigDownloaded(start); }));
        // The handler may have called back at once; then the services have been started.
        return true;
    }
    remoteConfigHandler_->Initialize(nullptr);
    return false;
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::OnRemoteConfigDownloaded(std::uint64_t start) {
    // Only the first report of the running start counts.
    if (!IsRunning(start) || !awaitingRemoteConfig_) return;
    awaitingRemoteConfig_ = false;
    InitializeServices();
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::InitializeServices() {
    bool created = false;
    if (!Guarded([&] { created = DiscoverServices(); }, "Discovering and creating the services threw")) return;
    if (!created) return;
    currentlyInitializedServiceIndex_ = 0;
    InitializeNextServices();
}

// S3: discovery, ordering and creation. False when the start has ended (with failure).
CORE_INITIALIZER_TEMPLATE
bool CORE_INITIALIZER::DiscoverServices() {
    Exceptions::Initialize(config_ ? config_->GetPropertyTree("diagnostics") : nullptr);

    const auto all = types_.GetInheritingTypes(TypeOf<TCoreServiceInterface>());
    std::vector<const TypeInfo*> configured;
    for (const TypeInfo* type : all) {
        if (type->template HasMark<TTypeConfigurationAttribute>()) configured.push_back(type);
    }
    std::vector<InitializerPtr> configurable;
    for (const TypeInfo* type : configured) {
        auto initializer = std::make_shared<TTypeConfigurableCoreServiceInitializer>(type, config_, types_);
        initializer->Initialize();
        configurable.push_back(std::move(initializer));
    }

    std::vector<InitializerPtr> initializers;
    for (const TypeInfo* type : all) {
        if (type->IsInterface() || type->IsAbstract()) continue;
        const bool isConfigurable = std::any_of(configured.begin(), configured.end(),
                                                [type](const TypeInfo* c) { return c->IsAssignableFrom(*type); });
        if (!isConfigurable)
            initializers.push_back(std::make_shared<TypeCoreServiceInitializer<TCoreServiceInterface>>(type, types_));
    }
    for (const auto& initializer : configurable) {
        if (initializer->ServiceType()) initializers.push_back(initializer);
    }
    frameworkServiceTypes_.clear();
    for (const auto& initializer : configurable) frameworkServiceTypes_.push_back(initializer->ServiceIdentifyingType());
    for (const auto& initializer : initializers)
        initializer->SetCorePropertyInfo(FindCoreProperty(*initializer->ServiceIdentifyingType()));
    coreServiceInitializers_ = initializers;
    hasServiceInitializers_ = true;

    std::vector<SortItem> source;
    for (const auto& initializer : initializers) source.push_back({initializer});
    bool setUpCorrectly = true;
    std::vector<SortItem> sorted;
    try {
        sorted = ExtensionMethods::TopologicalSort(
            source, [&](const SortItem& item) { return DependenciesOf(item.initializer, setUpCorrectly); }, true);
    } catch (const InvalidOperationException& cycle) {
        const std::string details = cycle.Message();
        Log::Error([details] {
            return "Core initialization failed. Cyclic dependency between services found. " +
                   Text::FormatWith("Details can be found in inner exception:\n'{0}'", details);
        });
        FinishInitialization(false);
        return false;
    }
    coreServiceInitializers_.clear();
    for (auto& item : sorted) coreServiceInitializers_.push_back(std::move(item.initializer));

    if (!setUpCorrectly) {
        FinishInitialization(false);
        return false;
    }
    for (const auto& initializer : coreServiceInitializers_) initializer->CreateServiceInstance();
    return true;
}

// S5: what the initializer waits for. Logs, and clears setUpCorrectly, when its required
// services are missing or implemented more than once.
CORE_INITIALIZER_TEMPLATE
std::vector<typename CORE_INITIALIZER::SortItem> CORE_INITIALIZER::DependenciesOf(const InitializerPtr& co,
                                                                                  bool& setUpCorrectly) const {
    const auto& declared = co->RequiredServices();
    std::vector<const TypeInfo*> required;
    if (declared) {
        for (const auto& dependency : *declared) required.push_back(dependency.Type);
    } else {
        required = frameworkServiceTypes_;
    }
    auto matchingAny = [&](const std::vector<const TypeInfo*>& types) {
        std::vector<SortItem> matching;
        for (const auto& candidate : coreServiceInitializers_) {
            // A service never waits for itself: a framework service without its own mark
            // would otherwise be a cycle of one.
            if (candidate == co) continue;
            const bool matches = std::any_of(types.begin(), types.end(),
                                             [&](const TypeInfo* type) { return candidate->IsMatchingDependency(type); });
            if (matches) matching.push_back({candidate});
        }
        return matching;
    };
    std::vector<SortItem> dependencies = matchingAny(required);

    if (declared) {
        std::vector<std::string> missing;
        std::vector<std::pair<std::string, std::vector<std::string>>> redundant;
        for (const auto& dependency : *declared) {
            std::vector<std::string> implementations;
            for (const auto& item : dependencies) {
                if (item.initializer->IsMatchingDependency(dependency.Type))
                    implementations.push_back(item.initializer->ServiceType()->FullName());
            }
            const std::string name = dependency.Type ? dependency.Type->FullName() : dependency.FullName;
            if (implementations.empty())
                missing.push_back(name);
            else if (implementations.size() > 1)
                redundant.emplace_back(name, std::move(implementations));
        }
        if (!missing.empty() || !redundant.empty()) {
            setUpCorrectly = false;
            const std::string serviceName = co->ServiceType()->FullName();
            Log::Error([serviceName, missing, redundant] {
                std::string text = "Cannot Initialize Core. Services required by '" + serviceName +
                                   "' are not set up correctly.";
                if (!missing.empty()) {
                    text += "\nMissing required services: ";
                    for (std::size_t i = 0; i < missing.size(); ++i) text += (i ? ", '" : "'") + missing[i] + "'";
                    text += ".";
                }
                if (!redundant.empty()) {
                    text += "\nRedundant implementations found of required service types:";
                    for (const auto& [type, implementations] : redundant) {
                        text += "\n'" + type + "': ";
                        for (const auto& implementation : implementations) text += "'" + implementation + "', ";
                    }
                }
                text += "\nCheck Service Facade Config Node, install missing services or remove redundant "
                        "implementations of services.";
                return text;
            });
        }
    }

    const auto& after = co->InitializeAfterServices();
    if (!after) return dependencies;
    std::vector<const TypeInfo*> afterTypes;
    for (const auto& dependency : *after) afterTypes.push_back(dependency.Type);
    auto afterDependencies = matchingAny(afterTypes);
    if (!declared) return afterDependencies;
    dependencies.insert(dependencies.end(), afterDependencies.begin(), afterDependencies.end());
    return dependencies;
}

// S6: one service after the other. Services that report within their Initialize call are
// handled in this loop; one that reports later resumes it from its report.
CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::InitializeNextServices() {
    const std::uint64_t start = startCount_;
    while (IsRunning(start)) {
        if (currentlyInitializedServiceIndex_ >= coreServiceInitializers_.size()) {
            FinishInitialization(true);
            return;
        }
        InitializerPtr initializer = coreServiceInitializers_[currentlyInitializedServiceIndex_];
        auto step = std::make_shared<ServiceStep>();
        const bool running = Guarded(
            [&] {
                initializer->InitializeService(lifetime_.Guard([this, step, initializer, start](bool result) {
                    if (step->insideCall) {
                        step->reported = true;
                        step->result = result;
                        return;
                    }
                    if (!IsRunning(start)) return;
                    if (OnServiceInitialized(*initializer, result)) InitializeNextServices();
                }));
            },
            "Service of type '" + initializer->ServiceType()->FullName() + "' threw while initializing");
        step->insideCall = false;
        if (!running) return;
        if (!step->reported) return;  // waits for the service
        if (!OnServiceInitialized(*initializer, step->result)) return;
    }
}

// S6.3: true when start-up goes on.
CORE_INITIALIZER_TEMPLATE
bool CORE_INITIALIZER::OnServiceInitialized(const Initializer& initializer, bool result) {
    const std::string typeName = initializer.ServiceType()->FullName();
    Log::InfoFormat("Initialize service of type '{0}'", typeName);
    bool goOn = result || !initializer.FailCoreInitializationOnServiceInitializationFail();
    if (!goOn) {
        const auto node = ServicesFacadeConfigNode();
        const auto& ignored = node->ignoredInitializationFailureTypes;
        goOn = std::find(ignored.begin(), ignored.end(), typeName) != ignored.end();
    }
    if (goOn) {
        ++currentlyInitializedServiceIndex_;
        return true;
    }
    Log::ErrorFormat("Core initialization failed. Service that failed to initialize is '{0}'", typeName);
    FinishInitialization(false);
    return false;
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::FinishInitialization(bool result) {
    if (result || rollingBack_) {
        if (!rollingBack_) CompleteInitialization(result);
        return;
    }
    // Services that started before the failure would otherwise keep their routines,
    // subscriptions and stores running beside the set of a retried start.
    rollingBack_ = true;
    awaitingRemoteConfig_ = false;
    rollBackIndex_ = coreServiceInitializers_.size();
    RollBackNextServices();
}

// From the last started service to the first, as deinitialization does; the list stays.
CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::RollBackNextServices() {
    while (rollingBack_) {
        if (rollBackIndex_ == 0) {
            rollingBack_ = false;
            CompleteInitialization(false);
            return;
        }
        InitializerPtr initializer = coreServiceInitializers_[rollBackIndex_ - 1];
        if (!initializer->IsServiceInitialized()) {
            --rollBackIndex_;
            continue;
        }
        const bool reported = StopService(initializer, [this] {
            if (!rollingBack_) return;
            --rollBackIndex_;
            RollBackNextServices();
        });
        if (!reported) return;  // waits for the service
        --rollBackIndex_;
    }
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::CompleteInitialization(bool result) {
    Log::InfoFormat("'{0}' initialization finished with {1}.", coreClassType_->Name, result ? "success" : "failure");
    isInitializing_ = false;
    isInitialized_ = result;
    awaitingRemoteConfig_ = false;
    if (!result) Halvoran::Config::ConfigTools::DiscardStoredPatchAfterFailedStart();
    currentlyInitializedServiceIndex_ = 0;
    if (auto callback = std::exchange(initializationCallback_, nullptr)) callback(result);
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::ReportConfigHashMismatch() const {
    if (Halvoran::Config::ConfigTools::IsConfigFileUnchanged()) return;
    const TypeInfo& pluginsType = TypeOf<Plugins::IPluginsService>();
    for (const auto& initializer : coreServiceInitializers_) {
        const CoreProperty* property = initializer->CorePropertyInfo();
        if (!property || &property->PropertyType() != &pluginsType) continue;
        auto plugins = std::dynamic_pointer_cast<Plugins::IPluginsService>(initializer->ServiceInstance());
        if (!plugins) return;
        if (auto tracking = plugins->Tracking()) tracking->LogEvent("core_config_hash_mismatch");
        return;
    }
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::Deinitialize(bool clearServiceInstances, DeinitializeCallback callback) {
    if (!isInitialized_) {
        Log::Warning("Cannot start deinitialization process until Core is initialized.");
        if (callback) callback();
        return;
    }
    if (isDeinitializing_) {
        Log::Warning(
            "Core is being deinitialized. Cannot start another deinitialization process until current one is "
            "finished.");
        if (callback) callback();
        return;
    }
    isDeinitializing_ = true;
    clearServiceInstances_ = clearServiceInstances;
    deinitializationCallback_ = std::move(callback);
    Log::InfoFormat("Deinitializing Core class of type '{0}'", coreClassType_->FullName);
    currentlyDeinitializedServiceIndex_ = coreServiceInitializers_.size();
    DeinitializeNextServices();
}

// S7.3: from the last service to the first, the same way as the start.
CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::DeinitializeNextServices() {
    while (isDeinitializing_) {
        if (currentlyDeinitializedServiceIndex_ == 0) {
            if (!remoteConfigHandler_) {
                FinishDeinitialization();
                return;
            }
            auto handler = remoteConfigHandler_;
            auto reported = std::make_shared<bool>(false);
            handler->Deinitialize(lifetime_.Guard([this, reported] {
                if (*reported) return;
                *reported = true;
                if (remoteConfigHandlerPropertyInfo_) remoteConfigHandlerPropertyInfo_->Clear();
                remoteConfigHandler_.reset();
                FinishDeinitialization();
            }));
            return;
        }
        InitializerPtr initializer = coreServiceInitializers_[currentlyDeinitializedServiceIndex_ - 1];
        const bool reported = StopService(initializer, [this] {
            if (!isDeinitializing_) return;
            --currentlyDeinitializedServiceIndex_;
            DeinitializeNextServices();
        });
        if (!reported) return;  // waits for the service
        --currentlyDeinitializedServiceIndex_;
    }
}

CORE_INITIALIZER_TEMPLATE
bool CORE_INITIALIZER::StopService(const InitializerPtr& initializer, std::function<void()> resume) {
    Log::InfoFormat("Deinitialize service of type '{0}'", initializer->ServiceType()->FullName());
    serviceWillDeinitialize_.Invoke(*initializer);
    auto step = std::make_shared<ServiceStep>();
    try {
        initializer->DeinitializeService(lifetime_.Guard([step, resume = std::move(resume)] {
            if (step->insideCall) {
                step->reported = true;
                return;
            }
            resume();
        }));
    } catch (...) {
        // One service failing to stop must not keep the others running.
        const auto error = std::current_exception();
        const std::string typeName = initializer->ServiceType()->FullName();
        Log::Error([typeName, error] {
            return "Deinitialization of service '" + typeName + "' threw: " + Utility::ExceptionText(error);
        });
        step->reported = true;
    }
    step->insideCall = false;
    return step->reported;
}

CORE_INITIALIZER_TEMPLATE
void CORE_INITIALIZER::FinishDeinitialization() {
    if (clearServiceInstances_) {
        for (const auto& initializer : coreServiceInitializers_) initializer->ClearServiceInstance();
    }
    if (config_) config_->ClearWeakReferences();
    config_.reset();
    servicesFacadeConfigNode_.reset();
    coreServiceInitializers_.clear();
    hasServiceInitializers_ = false;
    isInitialized_ = false;
    isDeinitializing_ = false;
    if (auto callback = std::exchange(deinitializationCallback_, nullptr)) callback();
}

template class CoreInitializer<ICoreService, TypeConfigurableCoreServiceInitializer<ICoreService>,
                               ServiceTypeKeyAttribute>;

}  // namespace Halvoran::Initialization
