#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigTools.h"
#include "framework/config/ConfigTypes.h"
#include "base/ExceptionTypes.h"
#include "framework/initialization/CoreInitializer.h"
#include "framework/InitializationTypes.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/services/CoreService.h"
#include "framework/utility/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "support/LogCapture.h"

// Test services for the start-up engine: what they were asked to do is written to one journal,
// and how their initialization ends is scripted per service name.
namespace InitializationTests {

using Halvoran::Initialization::ShortName;
using Halvoran::Reflection::TypeOf;
using Halvoran::Reflection::TypeRegistry;

inline constexpr const char* TestAssembly = "Halvoran.Tests";

enum class Outcome {
    Succeed,
    Fail,
    Throw,
    Wait,  // asynchronous services: until Journal::Complete
    ThrowOnDeinitialize,
};

class Journal {
public:
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    static std::map<std::string, Outcome>& Outcomes() {
        static std::map<std::string, Outcome> outcomes;
        return outcomes;
    }
    static std::map<std::string, std::function<void(bool)>>& Pending() {
        static std::map<std::string, std::function<void(bool)>> pending;
        return pending;
    }
    static void Reset() {
        Events().clear();
        Outcomes().clear();
        Pending().clear();
    }
    static void Record(const std::string& what, const std::string& name) { Events().push_back(what + ":" + name); }
    static Outcome OutcomeOf(const std::string& name) {
        auto found = Outcomes().find(name);
        return found == Outcomes().end() ? Outcome::Succeed : found->second;
    }
    // Reports the waiting service's outcome, as it would from a later frame.
    static void Complete(const std::string& name, bool success) {
        auto found = Pending().find(name);
        ASSERT_NE(found, Pending().end()) << name << " is not waiting";
        auto callback = std::move(found->second);
        Pending().erase(found);
        callback(success);
    }
    // The services' names for one kind of event ("init", "deinit", "create"), in order.
    static std::vector<std::string> Of(const std::string& what) {
        std::vector<std::string> names;
        const std::string prefix = what + ":";
        for (const auto& event : Events())
            if (event.rfind(prefix, 0) == 0) names.push_back(event.substr(prefix.size()));
        return names;
    }
};

// A synchronous service built on the contract itself, so that it can report a failure through
// IsInitialized (CoreService always reports success).
template <typename Tag, typename... Interfaces>
class SyncService : public virtual Halvoran::ICoreService, public virtual Interfaces... {
public:
    SyncService() { Journal::Record("create", Name()); }
    ~SyncService() override { Journal::Record("destroy", Name()); }
    static std::string Name() { return ShortName(TypeOf<SyncService>()); }

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override {
        Journal::Record("init", Name());
        const Outcome outcome = Journal::OutcomeOf(Name());
        if (outcome == Outcome::Throw) throw Halvoran::InvalidOperationException(Name() + " could not start");
        initialized_ = outcome != Outcome::Fail;
    }
    void Deinitialize() override {
        Journal::Record("deinit", Name());
        initialized_ = false;
        if (Journal::OutcomeOf(Name()) == Outcome::ThrowOnDeinitialize)
            throw Halvoran::InvalidOperationException(Name() + " could not stop");
    }

private:
    bool initialized_ = false;
};

template <typename Tag, typename... Interfaces>
class AsyncService : public Halvoran::AsyncCoreService, public virtual Interfaces... {
public:
    AsyncService() { Journal::Record("create", Name()); }
    ~AsyncService() override { Journal::Record("destroy", Name()); }
    static std::string Name() { return ShortName(TypeOf<AsyncService>()); }

protected:
    void OnInitialize(InitializeCallback callback) override {
        Journal::Record("init", Name());
        switch (Journal::OutcomeOf(Name())) {
            case Outcome::Succeed: callback(true); break;
            case Outcome::Fail: callback(false); break;
            case Outcome::Throw: throw Halvoran::InvalidOperationException(Name() + " could not start");
            case Outcome::Wait: Journal::Pending()[Name()] = std::move(callback); break;
            case Outcome::ThrowOnDeinitialize: callback(true); break;
        }
    }
    void OnDeinitialize(DeinitializeCallback callback) override {
        Journal::Record("deinit", Name());
        // A waiting service also takes its time to stop.
        if (Journal::OutcomeOf(Name()) == Outcome::Wait)
            Journal::Pending()[Name()] = [callback](bool) { callback(); };
        else
            callback();
    }
};

// A configurable framework service of the tests, with a facade property of its own.
class ITestFramework : public virtual Halvoran::ICoreService {};
// A second one whose failure does not stop the start.
class ITestTools : public virtual Halvoran::ICoreService {};
// An identifying interface that stops the start when its service fails.
class IStopperIdentity : public virtual Halvoran::ICoreService {};
// An identifying interface implemented by two services.
class IShared : public virtual Halvoran::ICoreService {};

using FrameworkDefault = SyncService<struct FrameworkDefaultTag, ITestFramework>;
using FrameworkOther = SyncService<struct FrameworkOtherTag, ITestFramework>;
using FrameworkUnmarked = SyncService<struct FrameworkUnmarkedTag, ITestFramework>;
using ToolsDefault = SyncService<struct ToolsDefaultTag, ITestTools>;
using NoMark = SyncService<struct NoMarkTag>;
using EmptyMark = SyncService<struct EmptyMarkTag>;
using AfterFramework = SyncService<struct AfterFrameworkTag>;
using NeedsNoMark = SyncService<struct NeedsNoMarkTag>;
using AfterUnknown = SyncService<struct AfterUnknownTag>;
using NeedsMissing = SyncService<struct NeedsMissingTag>;
using NeedsShared = SyncService<struct NeedsSharedTag>;
using SharedOne = SyncService<struct SharedOneTag, IShared>;
using SharedTwo = SyncService<struct SharedTwoTag, IShared>;
using CycleA = SyncService<struct CycleATag>;
using CycleB = SyncService<struct CycleBTag>;
using Stopper = SyncService<struct StopperTag>;
using Optional = SyncService<struct OptionalTag>;
using IdentifiedStopper = SyncService<struct IdentifiedStopperTag, IStopperIdentity>;
using Later = SyncService<struct LaterTag>;
using AsyncOne = AsyncService<struct AsyncOneTag>;
using AsyncStopper = AsyncService<struct AsyncStopperTag>;

// Handlers of remote configuration: one the start waits for, one it does not.
class AwaitableHandler : public Halvoran::Initialization::IRemoteConfigHandler {
public:
    bool IsAwaitable() const override { return true; }
    void Initialize(ConfigDownloadedCallback callback) override {
        Journal::Record("handler-init", callback ? "awaited" : "not-awaited");
        if (callback) Journal::Pending()["handler"] = [callback](bool) { callback(); };
    }
    void Deinitialize(DeinitializeCallback callback) override {
        Journal::Record("handler-deinit", "AwaitableHandler");
        if (callback) callback();
    }
};

class ImmediateHandler : public AwaitableHandler {
public:
    bool IsAwaitable() const override { return false; }
};

// Declares every test type once per process (the first registration of a type fixes its
// name and marks); each test then takes the types it wants into a registry of its own.
void DeclareTestTypes();

// The registry a test starts services from: the given types, in this order (the scan order).
template <typename... Types>
void Use(TypeRegistry& registry) {
    (registry.Add<Types>(), ...);
}

// A fresh application (storage, preferences) and a shipped configuration per test.
class ConfiguredTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Root() const { return folder_.Path(); }

    // Ships the text as "Core/config" (read by the next load).
    void Ship(const std::string& configText);

    TestSupport::TempFolder folder_;
    TestSupport::LogCapture log_;
};

}  // namespace InitializationTests

namespace InitializationTests {

// An engine over a registry of the test's own, publishing into a facade of the test's own.
class EngineTest : public ConfiguredTest {
protected:
    using StartUpEngine = Halvoran::Initialization::FacadeCoreInitializer;

    struct Facade {
        std::shared_ptr<Halvoran::Config::Config> config;
        std::shared_ptr<Halvoran::Initialization::IRemoteConfigHandler> remoteConfigHandler;
        std::shared_ptr<ITestFramework> framework;
        std::shared_ptr<ITestTools> tools;
    };

    std::shared_ptr<const Halvoran::Initialization::CoreClass> FacadeClass() {
        using Halvoran::Initialization::CoreProperty;
        auto coreClass = std::make_shared<Halvoran::Initialization::CoreClass>();
        coreClass->FullName = "Tests.Init.TestCore";
        coreClass->Name = "TestCore";
        coreClass->Properties = {CoreProperty::Of("Config", facade_.config),
                                 CoreProperty::Of("RemoteConfigHandler", facade_.remoteConfigHandler),
                                 CoreProperty::Of("Framework", facade_.framework),
                                 CoreProperty::Of("Tools", facade_.tools)};
        return coreClass;
    }

    StartUpEngine& MakeEngine() {
        engine_ = std::make_unique<StartUpEngine>(FacadeClass(), Halvoran::Initialization::ServiceTypeSource(&registry_));
        return *engine_;
    }

    // Starts the engine; the outcome once the callback came.
    std::shared_ptr<std::optional<bool>> Start() {
        if (!engine_) MakeEngine();
        auto outcome = std::make_shared<std::optional<bool>>();
        engine_->Initialize([outcome](bool success) { *outcome = success; });
        return outcome;
    }

    bool Stop(bool clearInstances = true) {
        bool called = false;
        engine_->Deinitialize(clearInstances, [&called] { called = true; });
        return called;
    }

    // The implementation classes' short names in start order.
    std::vector<std::string> StartOrder() const {
        std::vector<std::string> names;
        if (auto initializers = engine_->CoreServiceInitializers())
            for (const auto& initializer : *initializers) names.push_back(ShortName(*initializer->ServiceType()));
        return names;
    }

    TypeRegistry registry_;
    Facade facade_;
    std::unique_ptr<StartUpEngine> engine_;
};

}  // namespace InitializationTests
