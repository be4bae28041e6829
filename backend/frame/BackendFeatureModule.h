#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/IBackendService.h"
#include "base/Event.h"
#include "framework/facade/data/IDataService.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The frame every backend feature module follows: it takes the backend service, subscribes to
// the server-state events it needs, adds its stale-flag callback to the refresh, reads its
// configuration node, and reads its stored values once the default local container is ready.
// Deinitialize undoes all of it: every subscription made through Listen ends, the stale-flag
// callback leaves the refresh, and the wait for the container ends.
//
// A module implements OnInitializeModule (subscriptions, callback, configuration: steps 2 to 4),
// OnLocalDataReady (its stored values) and OnDeinitializeModule; the frame does the rest in
// order. Main thread only.
class BackendFeatureModule : public CoreService {
public:
    using TreePtr = std::shared_ptr<PropertyTree>;

    // Where the module finds the backend and the player data; a module's registration fills it
    // from Core, naming both as required services.
    struct Environment {
        // None: the refresh flags are never reported.
        std::shared_ptr<IBackendService> backendService;
        // None: OnLocalDataReady is never called.
        std::shared_ptr<Data::IDataService> dataService;
    };

    ~BackendFeatureModule() override = default;

    // The record under the key of a server-state tree; null when the tree lacks the key or the
    // record cannot be read (a type named in the data that is not the record's own or derived
    // from it, or that this build does not know, is refused too).
    template <typename T>
    static std::shared_ptr<T> ReadRecord(const TreePtr& tree, std::string_view key) {
        if (!tree) return nullptr;
        const TreePtr subTree = tree->GetPropertyTree(key);
        if (!subTree) return nullptr;
        try {
            return Serialization::Json::JsonDeserializer::DeserializeFromPropertyTree<T>(
                subTree, Serialization::Json::DeserializationArgs::RefusingUnknownTypes());
        } catch (const std::exception&) {
            return nullptr;
        }
    }

protected:
    explicit BackendFeatureModule(Environment environment) : environment_(std::move(environment)) {}

    // Steps 2 to 4 of the module's initialization; Backend() is set when it runs.
    virtual void OnInitializeModule() {}
    // The default local container is initialized: the module reads its stored values. Runs
    // within Initialize when the container already is.
    virtual void OnLocalDataReady() {}
    // What the module undoes beyond the frame's own subscriptions.
    virtual void OnDeinitializeModule() {}

    // Null only before Initialize or when no backend service exists.
    const std::shared_ptr<IBackendService>& Backend() const { return backend_; }
    // Null only before Initialize or when no data service exists.
    const std::shared_ptr<Data::IDataService>& DataService() const { return dataService_; }

    // Subscribes the handler until Deinitialize.
    template <typename... Args, typename Handler>
    void Listen(Event<Args...>& event, Handler&& handler) {
        subscriptions_.push_back(event.Subscribe(std::forward<Handler>(handler)));
    }
    // Adds the module's stale-flag callback to the backend's refresh until Deinitialize.
    void AddRefreshFlagsCallback(IBackendService::IntervalDataRefreshFlagsList callback);

    void OnInitialize() final;
    void OnDeinitialize() final;

private:
    void WaitForLocalData();

    Environment environment_;
    std::shared_ptr<IBackendService> backend_;
    std::shared_ptr<Data::IDataService> dataService_;
    std::vector<ScopedSubscription> subscriptions_;
};

}  // namespace Halvoran::GameBackend
