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

    // Where the service finds its configuration, read when it is initialized; the registration
    // gives Core's.
    struct Environment {
        // Without one the service fails to initialize.
        std::shared_ptr<Config::Config> config;
    };

    explicit InputService(Environment environment) : environment_(std::move(environment)) {}

    ::Engine::Ref<::Engine::EventSystem> EventSystem() const override { return eventSystem_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    Environment environment_;
    ::Engine::Ref<::Engine::EventSystem> eventSystem_;
};

}  // namespace Halvoran::Input
