#pragma once

#include <cstddef>
#include <limits>

#include "platform/engine/Component.h"

namespace Engine {

// A component that can be switched on and off and takes part in the frame loop. While it is
// enabled and its object is active in the hierarchy the loop calls, each frame: Start once
// before its first FixedUpdate or Update, FixedUpdate for every fixed step, Update, then
// LateUpdate after every Update of the frame. The application notifications (pause, focus,
// quit) reach it while it runs. A behaviour that starts running during a pass of the loop is
// first called in the next pass.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return IsRunning(); }

protected:
    Behaviour() = default;

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationQuit() {}

    bool IsEnabledSelf() const override { return enabled_; }

private:
    friend class World;
    friend struct PlayerLoopAccess;

    void OnRunningChanged(bool running) override;

    static constexpr std::size_t NotListed = std::numeric_limits<std::size_t>::max();

    bool enabled_ = true;
    bool started_ = false;
    std::size_t runIndex_ = NotListed;  // slot in the world's list of running behaviours
};

}  // namespace Engine
