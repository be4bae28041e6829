/*
 * Provides probe systems that record their hook calls and controllers whose cascade is built by a
 * callback from the test. A probe is assembled from hook classes, each of which forwards its
 * interface's method to one shared Hit. The controllers call the callback from CreateSystems and
 * hand out whatever bus and container the test has set.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/SystemsCascadeController.h"
#include "game/framework/systems/SystemsCascadeData.h"
#include "game/framework/systems/SystemsCascadeSingleton.h"

namespace SystemsTests {

using Log = std::vector<std::string>;

// A system that writes "<name>.<hook>" to a log for every hook call; `on` runs code of the test
// inside a hook ("Initialize", "Execute", "Cleanup", "TearDown").
class ProbeBase : public virtual Dalvo::IBaseSystem {
public:
    // Not owned, so the log must outlive the probe. Null turns off the writing but not the
    // actions.
    Log* log = nullptr;
    std::string name;
    std::map<std::string, std::function<void()>> on;

protected:
    // The entry is written before the action runs, so it stays in the log when the action throws
    // and precedes anything the action itself logs.
    void Hit(const std::string& hook) {
        if (log) log->push_back(name + "." + hook);
        if (auto action = on.find(hook); action != on.end()) action->second();
    }
};

// The virtual base gives a probe with several hooks a single log, name and action table; without
// it those members would be ambiguous.
struct InitializeHook : virtual ProbeBase, Dalvo::IInitializeSystem {
    void Initialize() override { Hit("Initialize"); }
};
struct ExecuteHook : virtual ProbeBase, Dalvo::IExecuteSystem {
    void Execute() override { Hit("Execute"); }
};
struct CleanupHook : virtual ProbeBase, Dalvo::ICleanupSystem {
    void Execute() override { Hit("Cleanup"); }
};
struct TearDownHook : virtual ProbeBase, Dalvo::ITearDownSystem {
    void TearDown() override { Hit("TearDown"); }
};

// A system with exactly the hooks listed.
template <typename... Hooks>
class Probe final : public Hooks... {
public:
    // The members belong to a virtual base, so they are assigned in the body and not in an
    // initializer list.
    Probe(Log& target, std::string probeName) {
        this->log = &target;
        this->name = std::move(probeName);
    }
};

using Everything = Probe<InitializeHook, ExecuteHook, CleanupHook, TearDownHook>;

// A controller whose cascade the test builds, on the test's bus and container.
template <typename Base>
class Scripted : public Base {
public:
    std::function<void(Dalvo::SystemsCascadeData&, Dalvo::IEventBus*)> build;
    Dalvo::IEventBus* bus = nullptr;
    Dalvo::IDIContainer* container = nullptr;
    // Counts the calls to CreateSystems, including those whose initialization fails later.
    int created = 0;

protected:
    std::unique_ptr<Dalvo::SystemsCascadeData> CreateSystems(Dalvo::IEventBus* eventBus,
                                                             Dalvo::IDIContainer*) override {
        ++created;
        auto cascade = std::make_unique<Dalvo::SystemsCascadeData>();
        // Without a callback the controller gets an empty cascade, not a null one.
        if (build) build(*cascade, eventBus);
        return cascade;
    }
    Dalvo::IEventBus* GetEventBus() override { return bus; }
    Dalvo::IDIContainer* GetDiContainer() override { return container; }
};

class TestController final : public Scripted<Dalvo::SystemsCascadeController> {};

class SoleController final : public Scripted<Dalvo::SystemsCascadeSingleton<SoleController>> {};

}  // namespace SystemsTests
