#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

struct WindowsLoaderData;

// What the two window steps share: the windows of their transition key ("windowsLoaderConfig"),
// counted one by one by a routine on the frame host. A key without an entry (an error line) or
// nothing to do finishes at once, as does an application without windows.
class WindowsLoaderStep : public Dalvo::LoaderStep {
public:
    ~WindowsLoaderStep() override;

    bool IsReady() override { return isReady_; }
    float GetProgress() override;
    void PerformStep() override;

    const std::string& TransitionKey() const { return transitionKey_; }

protected:
    WindowsLoaderStep(Dalvo::IEventBus* bus, std::string transitionKey, Dalvo::IDIContainer* diContainer);

    // The names this step works through, of its key's entry.
    virtual const std::vector<std::string>& Names(const WindowsLoaderData& entry) const = 0;
    virtual Halvoran::Routine Work(std::vector<std::string> names) = 0;

    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    std::int32_t progress_ = 0;
    bool isReady_ = false;

private:
    std::string transitionKey_;
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost_;
    std::int32_t windowsCount_ = 0;
    Halvoran::Routine routine_;
};

}  // namespace Game
