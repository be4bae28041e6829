#pragma once

#include <memory>

#include "framework/config/Config.h"
#include "framework/input/IInputService.h"

namespace Halvoran::Input {

// Brings up the UI event dispatcher on an object of its own that survives scene changes, unless
// node "inputConfig" says the scenes bring theirs.
class InputService : public CoreService, public IInputService {
public:
    static constexpr const char* EventSystemObjectName = "Event System";

    InputService() = default;
    // Reads its node from this configuration instead of the facade's.
    explicit InputService(std::shared_ptr<Config::Config> config) : explicitConfig_(std::move(config)) {}

    ::Engine::Ref<::Engine::EventSystem> EventSystem() const override { return eventSystem_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    std::shared_ptr<Config::Config> explicitConfig_;
    ::Engine::Ref<::Engine::EventSystem> eventSystem_;
};

}  // namespace Halvoran::Input
