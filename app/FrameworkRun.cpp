#include "app/FrameworkRun.h"

#include <string_view>

#include "framework/Core.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace App {

namespace {

constexpr std::string_view DeinitializeLinePrefix = "Deinitialize service of type '";

}  // namespace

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
            OnStartEnded(engine.IsInitialized());
        } else {
            Core::Initialize([this](bool success) { OnStartEnded(success); });
        }
    });
}

void FrameworkRun::OnStartEnded(bool success) {
    if (report_.initialized) return;
    report_.initialized = success;
    report_.outcomeFrame = Engine::Time::FrameCount();
    if (const auto* initializers = Core::CoreInitializer().CoreServiceInitializers()) {
        for (const auto& initializer : *initializers)
            report_.startOrder.push_back({initializer->ServiceType()->FullName(), initializer->IsServiceInitialized()});
    }
}

void FrameworkRun::ShutDown() {
    // The engine names each service as it deinitializes it.
    const auto listener = Engine::Debug::AddListener([this](const Engine::LogEntry& entry) {
        const std::string_view line = entry.message;
        if (line.substr(0, DeinitializeLinePrefix.size()) != DeinitializeLinePrefix || line.back() != '\'') return;
        report_.stopOrder.emplace_back(line.substr(DeinitializeLinePrefix.size(),
                                                   line.size() - DeinitializeLinePrefix.size() - 1));
    });
    bool done = false;
    Core::Deinitialize([&done] { done = true; });
    while (!done && report_.deinitializationFrames < MaxShutDownFrames && Engine::PlayerLoop::RunFrame())
        ++report_.deinitializationFrames;
    Engine::Debug::RemoveListener(listener);
    report_.deinitialized = done;
}

}  // namespace App
