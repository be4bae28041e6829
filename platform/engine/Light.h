#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace Engine {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2 };

// A light of the scene. A directional light shines along its object's forward axis (+z turned by
// the object's world rotation) with its colour times its intensity.
class Light final : public Behaviour {
public:
    Light() = default;

    // The running lights, in the order they started running.
    static std::vector<Ref<Light>> AllLights();

    LightType Type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Engine::Color color_ = Engine::Color::White();
    float intensity_ = 1.0f;
};

// The scene-wide light settings: the ambient light every lit surface gets besides its lights.
class RenderSettings {
public:
    static const Color& AmbientLight();
    static void SetAmbientLight(const Color& color);
};

}  // namespace Engine
