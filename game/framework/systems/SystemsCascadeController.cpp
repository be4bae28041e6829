/*
 * Ties the life of a cascade to a scene component: the start hook can build and initialize it, the
 * tick that matches updateType runs passes over it, and destruction tears it down. isInitialized_
 * gates passes and tear-down, while passDepth_ decides whether a deinitialized cascade is cleared
 * at once or parked in retired_ until the outermost pass has unwound.
 */
#include "game/framework/systems/SystemsCascadeController.h"

#include <utility>

#include "base/ExceptionTypes.h"

namespace Dalvo {

namespace {

// Leaves the initializing state however the initialize systems end.
struct Flag {
    bool& flag;
    explicit Flag(bool& value) : flag(value) { flag = true; }
    ~Flag() { flag = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;
};

}  // namespace

SystemsCascadeController::~SystemsCascadeController() = default;

void SystemsCascadeController::Initialize() {
    // initializing_ turns away a call made from an initialize system, which would otherwise build
    // a second cascade over the one being walked.
    if (isInitialized_ || initializing_) return;
    Flag initializing(initializing_);
    auto built = CreateSystems(GetEventBus(), GetDiContainer());
    if (!built) throw Halvoran::InvalidOperationException("The cascade controller built no cascade");
    cascadeData = std::move(built);
    SystemsCascadeData* cascade = cascadeData.get();
    for (std::size_t i = 0; i < cascade->InitializeSystems.size(); ++i) cascade->InitializeSystems[i]->Initialize();
    // Reached only when no system threw; after a throw the flag stays false and a later call
    // builds a new cascade.
    isInitialized_ = true;
}

void SystemsCascadeController::Deinitialize() {
    if (!isInitialized_) return;
    SystemsCascadeData* cascade = cascadeData.get();
    for (std::size_t i = 0; i < cascade->TearDownSystems.size(); ++i) cascade->TearDownSystems[i]->TearDown();
    isInitialized_ = false;
    auto finished = std::move(cascadeData);
    if (passDepth_ > 0)
        retired_.push_back(std::move(finished));
    else
        finished->Clear();
}

void SystemsCascadeController::Start() {
    if (initializeOnStart) Initialize();
}

void SystemsCascadeController::OnDestroy() { Deinitialize(); }

void SystemsCascadeController::Update() {
    if (updateType == UpdateType::Normal) RunPass();
}

void SystemsCascadeController::FixedUpdate() {
    if (updateType == UpdateType::Fixed) RunPass();
}

void SystemsCascadeController::LateUpdate() {
    if (updateType == UpdateType::Late) RunPass();
}

void SystemsCascadeController::RunPass() {
    if (!isInitialized_) return;
    struct Depth {
        SystemsCascadeController& controller;
        explicit Depth(SystemsCascadeController& owner) : controller(owner) { ++controller.passDepth_; }
        ~Depth() {
            // Passes can nest: at depth 2 the inner end leaves 1 and releases nothing, then the
            // outer end reaches 0 and clears the parked cascades.
            if (--controller.passDepth_ == 0 && !controller.retired_.empty()) {
                auto retired = std::move(controller.retired_);
                for (auto& cascade : retired) cascade->Clear();
            }
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(*this);

    SystemsCascadeData* cascade = cascadeData.get();
    // A system that deinitializes the controller ends the pass after its own call.
    const auto running = [this, cascade] { return isInitialized_ && cascadeData.get() == cascade; };
    auto& execute = cascade->ExecuteSystems;
    // The pointer test in running() also ends the pass when a system deinitializes and initializes
    // again: the old cascade waits in retired_, so its address cannot match the new one and the
    // list walked here stays valid.
    for (std::size_t i = 0; i < execute.size() && running(); ++i) execute[i]->Execute();
    auto& cleanup = cascade->CleanupSystems;
    for (std::size_t i = 0; i < cleanup.size() && running(); ++i) cleanup[i]->Execute();
}

}  // namespace Dalvo
