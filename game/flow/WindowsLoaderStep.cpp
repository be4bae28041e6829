/*
 * Runs the common part of the window steps. PerformStep finds the transition's entry in the
 * configuration, copies the list that the derived class picks through Names, and starts that
 * class's Work on the frame host; Work then advances progress_ and finally sets isReady_. The
 * early exits set isReady_ themselves, so a missing configuration or entry doesn't hold up the
 * loading.
 */
#include "game/flow/WindowsLoaderStep.h"

#include <utility>

#include "framework/logging/Log.h"
#include "game/data/config/WindowsLoaderConfigProviderService.h"

namespace Game {

WindowsLoaderStep::WindowsLoaderStep(Dalvo::IEventBus* bus, std::string transitionKey,
                                     Dalvo::IDIContainer* diContainer)
    : LoaderStep(bus), transitionKey_(std::move(transitionKey)), diContainer_(diContainer) {}

WindowsLoaderStep::~WindowsLoaderStep() {
    // Work uses this object's members, so it must not be resumed once the object is gone.
    if (frameHost_ && routine_) frameHost_->StopRoutine(routine_);
}

float WindowsLoaderStep::GetProgress() {
    // Avoids dividing by zero when there is nothing to do; otherwise one of four windows done
    // gives 0.25.
    if (windowsCount_ == 0) return 1.0F;
    return static_cast<float>(progress_) / static_cast<float>(windowsCount_);
}

void WindowsLoaderStep::PerformStep() {
    isReady_ = false;
    progress_ = 0;
    windowsCount_ = 0;
    std::shared_ptr<WindowsLoaderConfigProviderService> config;
    if (diContainer_) {
        config = diContainer_->GetReference<WindowsLoaderConfigProviderService>();
        ui_ = diContainer_->GetReference<Halvoran::UI::IUIService>();
        frameHost_ = diContainer_->GetReference<Halvoran::Engine::IFrameHostService>();
    }
    // An application without the window configuration or the UI has no windows to load.
    if (!config || !config->Config() || !ui_ || !frameHost_) {
        isReady_ = true;
        return;
    }
    const WindowsLoaderData* entry = nullptr;
    if (config->Config())
        for (const auto& data : config->Config()->WindowsLoaderData)
            if (data.TransitionName == transitionKey_) {
                entry = &data;
                break;
            }
    if (!entry) {
        Halvoran::Log::Error("WindowsLoaderStep: \"windowsLoaderConfig\" has no entry \"" + transitionKey_ +
                             "\"; no window is loaded or let go.");
        isReady_ = true;
        return;
    }
    auto names = Names(*entry);
    // Counted before the list is moved into Work below.
    windowsCount_ = static_cast<std::int32_t>(names.size());
    if (names.empty()) {
        isReady_ = true;
        return;
    }
    routine_ = frameHost_->StartRoutine(Work(std::move(names)));
}

}  // namespace Game
