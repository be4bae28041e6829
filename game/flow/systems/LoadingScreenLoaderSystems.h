#pragma once

#include <memory>

#include "framework/facade/ui/IUIService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/framework/systems/SystemsCascadeData.h"
#include "game/ui/dialogs/LoadingWindow.h"

namespace Game {

// The loading window over every loader run (the initial loading and each transition): shown
// when a run starts, fed each step's description and progress, hidden when the run ends.
// Without a loading window all three do nothing.
class LoadingScreenLoaderSystems : public Dalvo::SystemsCascadeData {
public:
    LoadingScreenLoaderSystems(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer);
};

// The UI service the three systems find the window through, from the global context.
class LoadingScreenWindowLookup {
protected:
    explicit LoadingScreenWindowLookup(Dalvo::IDIContainer* diContainer) : diContainer_(diContainer) {}
    void TakeUi() { ui_ = diContainer_ ? diContainer_->GetReference<Halvoran::UI::IUIService>() : nullptr; }
    std::shared_ptr<LoadingWindow> Window() const { return ui_ ? ui_->GetWindow<LoadingWindow>() : nullptr; }

    Dalvo::IDIContainer* diContainer_;

private:
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
};

class LoadingScreenShowWhenLoaderStartSystem final : public Dalvo::ReactiveSystem<Dalvo::LoaderQueueStateEvent>,
                                                     public Dalvo::IInitializeSystem,
                                                     private LoadingScreenWindowLookup {
public:
    using Dalvo::ReactiveSystem<Dalvo::LoaderQueueStateEvent>::Execute;
    LoadingScreenShowWhenLoaderStartSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : ReactiveSystem(bus), LoadingScreenWindowLookup(diContainer) {}
    void Initialize() override;

protected:
    // Whatever the events say: the queue's state at the time of the run decides.
    void Execute(Events& events) override;

private:
    std::shared_ptr<Dalvo::LoaderQueue> loaderQueue_;
};

class LoadingScreenUpdateSystem final : public Dalvo::ReactiveSystem<Dalvo::LoaderProgressEvent>,
                                        public Dalvo::IInitializeSystem,
                                        private LoadingScreenWindowLookup {
public:
    using Dalvo::ReactiveSystem<Dalvo::LoaderProgressEvent>::Execute;
    LoadingScreenUpdateSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : ReactiveSystem(bus), LoadingScreenWindowLookup(diContainer) {}
    void Initialize() override { TakeUi(); }

protected:
    // Reports that come while the window is not up are dropped, not kept for later.
    void Execute(Events& events) override;
};

class LoadingScreenHideWhenLoaderFinishSystem final : public Dalvo::ReactiveSystem<Dalvo::LoaderFinishedEvent>,
                                                      public Dalvo::IInitializeSystem,
                                                      private LoadingScreenWindowLookup {
public:
    using Dalvo::ReactiveSystem<Dalvo::LoaderFinishedEvent>::Execute;
    LoadingScreenHideWhenLoaderFinishSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : ReactiveSystem(bus), LoadingScreenWindowLookup(diContainer) {}
    void Initialize() override { TakeUi(); }

protected:
    void Execute(Events& events) override;
};

}  // namespace Game
