#include "platform/engine/Light.h"

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/RunningList.h"

namespace Engine {

namespace {

// A soft grey, so that the sides of things facing away from the light still read.
constexpr Color DefaultAmbientLight{0.45f, 0.45f, 0.45f, 1.0f};

struct LightState {
    RunningList<Light> running;
    Color ambientLight = DefaultAmbientLight;
};

LightState& State() {
    static LightState state;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { state = LightState{}; });
        return true;
    }();
    (void)resettable;
    return state;
}

}  // namespace

std::vector<Ref<Light>> Light::AllLights() { return State().running.All(); }

void Light::OnEnable() { State().running.Add(this); }

void Light::OnDisable() { State().running.Remove(this); }

const Color& RenderSettings::AmbientLight() { return State().ambientLight; }

void RenderSettings::SetAmbientLight(const Color& color) { State().ambientLight = color; }

}  // namespace Engine
