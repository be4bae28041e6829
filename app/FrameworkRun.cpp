/*
 * Starts the framework after the first scene load and stops it at the end of the run, writing both
 * outcomes into report_. The startup hook takes one of three routes by the framework's state, and
 * each leads to OnStartEnded; ShutDown then runs frames until the deinitialization callback has
 * come.
 */
#include "app/FrameworkRun.h"

#include "framework/Core.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace App {

void FrameworkRun::Attach() {
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        // The facade's first use starts the framework when the configuration asks for it; a
        // start that ends within the call is read from the engine afterwards.
        Core::RuntimeInitializeOnLoad();
        auto& engine = Core::CoreInitializer();
        if (engine.IsInitializing()) {
            Core::InitializationSucceeded().Add([this] { OnStartEnded(true); });
            Core::InitializationFailed().Add([this] { OnStartEnded(false); });
        } else if (engine.IsInitialized() || engine.CoreServiceInitializers()) {
            // Initializers without an initialized engine mean a start that has already failed, so
            // false is reported instead of starting again.
            OnStartEnded(engine.IsInitialized());
        } else {
            Core::Initialize([this](bool success) { OnStartEnded(success); });
        }
    });
}

void FrameworkRun::OnStartEnded(bool success) {
    // The first success is final; a later call cannot overwrite it, nor can one follow a recorded
    // failure, since the optional holds a value even when that is false.
    if (report_.initialized) return;
    report_.initialized = success;
    report_.outcomeFrame = Engine::Time::FrameCount();
    if (const auto* initializers = Core::CoreInitializer().CoreServiceInitializers()) {
        for (const auto& initializer : *initializers)
            report_.startOrder.push_back({initializer->ServiceType()->FullName(), initializer->IsServiceInitialized()});
    }
}

void FrameworkRun::ShutDown() {
    auto& engine = Core::CoreInitializer();
    // Subscribed before Deinitialize, so that services stopped within that call are listed too.
    const auto stopOrder = engine.ServiceWillDeinitialize().Subscribe([this](const auto& initializer) {
        report_.stopOrder.push_back(initializer.ServiceType()->FullName());
    });
    bool done = false;
    Core::Deinitialize([&done] { done = true; });
    // A shutdown that ends within the call counts 0 frames; a RunFrame that returns false ends the
    // wait uncounted.
    while (!done && report_.deinitializationFrames < MaxShutDownFrames && Engine::PlayerLoop::RunFrame())
        ++report_.deinitializationFrames;
    report_.deinitialized = done;
}

}  // namespace App
