#pragma once

#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/VertexHelper.h"

namespace Halvoran::UI::Widgets {

// An image whose vertex colours tell its shader where each vertex lies along a direction, so
// that a shine band can sweep across it: red is the place along the direction (0 at the first
// corner reached, 1 at the last), green the band's width, blue the softness of its edges. The
// band's movement over time is the shader's.
class OnlyBlinkImage : public ::Engine::UI::Image {
public:
    OnlyBlinkImage() = default;

    // Degrees, within 0 to 360; 0 sweeps from left to right.
    float BlinkDirection() const { return blinkDirection_; }
    void SetBlinkDirection(float degrees);
    // A fraction of the image's extent along the direction when ScaleBlinkWithSize, otherwise in
    // units of 100 pixels.
    float BlinkWidth() const { return blinkWidth_; }
    void SetBlinkWidth(float width);
    // Within 0.01 to 1.
    float SlopeSmoothing() const { return slopeSmoothing_; }
    void SetSlopeSmoothing(float smoothing);
    bool ScaleBlinkWithSize() const { return scaleBlinkWithSize_; }
    void SetScaleBlinkWithSize(bool scale);

    // The work buffer the vertices are reworked in; made with the component when none is given.
    const ::Engine::Ref<::Engine::Mesh>& BlinkMesh() const { return blinkMesh_; }
    void SetBlinkMesh(::Engine::Ref<::Engine::Mesh> mesh);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPopulateMesh(::Engine::UI::VertexHelper& vertices) override;

private:
    void EnsureMesh();
    // Stores the value and marks the vertices, unless it moved by less than the settings'
    // resolution.
    void Change(float& field, float value);

    float blinkDirection_ = 0.0F;
    float blinkWidth_ = 0.2F;
    float slopeSmoothing_ = 1.0F;
    bool scaleBlinkWithSize_ = true;
    ::Engine::Ref<::Engine::Mesh> blinkMesh_;
    bool ownsMesh_ = false;
};

}  // namespace Halvoran::UI::Widgets
