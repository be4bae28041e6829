/*
 * Gives effects one interface over three kinds of drawing component. RendererEffector picks the
 * kind once and keeps it behind a RenderInfo pointer, and callers then set color and alpha without
 * knowing which it is. Property blocks are the exception: SupportsPropertyBlock tells a caller
 * beforehand whether those calls do more than log an error.
 */
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Halvoran::Effects::Internal {

// Whatever draws an object, behind one face: a canvas group, a UI graphic or a 3D renderer.
// What a kind cannot do is logged and answered with a neutral value (white, a new empty block, a
// new material), so an effect on the wrong kind of object never stops.
class RenderInfo {
public:
    // Needed because RendererEffector owns its target through a unique_ptr to this base and
    // deletes it that way.
    virtual ~RenderInfo() = default;

    virtual ::Engine::Color Color() const = 0;
    virtual void SetColor(const ::Engine::Color& color) = 0;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual bool SupportsPropertyBlock() const = 0;
    virtual void SetMaterialPropertyBlock(const ::Engine::MaterialPropertyBlock& block) = 0;
    // Returns a block by value; edits to it take effect once it is passed to
    // SetMaterialPropertyBlock.
    virtual ::Engine::MaterialPropertyBlock GetMaterialPropertyBlock() = 0;
    virtual ::Engine::Ref<::Engine::Material> GetRenderingMaterial() = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;

protected:
    RenderInfo() = default;
};

// Alpha is the one thing it can change. Color is fixed at white, and the calls to disable or
// enable it just log a warning.
class CanvasGroupRenderInfo final : public RenderInfo {
public:
    // Accepts an empty reference, unlike RendererRenderInfo: Alpha and SetAlpha test it on each
    // call.
    explicit CanvasGroupRenderInfo(::Engine::Ref<::Engine::UI::CanvasGroup> group) : renderer_(std::move(group)) {}

    const ::Engine::Ref<::Engine::UI::CanvasGroup>& Renderer() const { return renderer_; }

    ::Engine::Color Color() const override { return ::Engine::Color::White(); }
    void SetColor(const ::Engine::Color& color) override;
    float Alpha() const override;
    void SetAlpha(float alpha) override;
    bool SupportsPropertyBlock() const override { return false; }
    void SetMaterialPropertyBlock(const ::Engine::MaterialPropertyBlock& block) override;
    ::Engine::MaterialPropertyBlock GetMaterialPropertyBlock() override;
    ::Engine::Ref<::Engine::Material> GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

private:
    ::Engine::Ref<::Engine::UI::CanvasGroup> renderer_;
};

// Alpha is the a channel of the graphic's color, so setting a color replaces the alpha as well.
class GraphicRenderInfo final : public RenderInfo {
public:
    explicit GraphicRenderInfo(::Engine::Ref<::Engine::UI::Graphic> graphic) : renderer_(std::move(graphic)) {}

    const ::Engine::Ref<::Engine::UI::Graphic>& Renderer() const { return renderer_; }

    ::Engine::Color Color() const override;
    void SetColor(const ::Engine::Color& color) override;
    float Alpha() const override { return Color().a; }
    void SetAlpha(float alpha) override;
    bool SupportsPropertyBlock() const override { return false; }
    void SetMaterialPropertyBlock(const ::Engine::MaterialPropertyBlock& block) override;
    ::Engine::MaterialPropertyBlock GetMaterialPropertyBlock() override;
    // A raw image's own material, else the canvas's default material.
    ::Engine::Ref<::Engine::Material> GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

private:
    ::Engine::Ref<::Engine::UI::Graphic> renderer_;
};

// Changes color and alpha through a property block and leaves the material itself as it is. The
// block is kept between calls, so setting one value does not wipe out the other.
class RendererRenderInfo final : public RenderInfo {
public:
    // Shader property names; the material's shader must declare them for the writes to show.
    static constexpr const char* AlphaPropertyName = "_Alpha";
    static constexpr const char* ColorPropertyName = "_Color";

    // A null renderer is refused (ArgumentException naming "go").
    explicit RendererRenderInfo(::Engine::Ref<::Engine::Renderer> renderer);

    const ::Engine::Ref<::Engine::Renderer>& Renderer() const { return renderer_; }
    // The live block, which later SetColor and SetAlpha calls go on changing.
    const ::Engine::MaterialPropertyBlock& PropertyBlock() const { return propertyBlock_; }
    int AlphaPropertyId() const { return alphaPropertyId_; }
    int ColorPropertyId() const { return colorPropertyId_; }

    ::Engine::Color Color() const override;
    void SetColor(const ::Engine::Color& color) override;
    float Alpha() const override;
    void SetAlpha(float alpha) override;
    bool SupportsPropertyBlock() const override { return true; }
    void SetMaterialPropertyBlock(const ::Engine::MaterialPropertyBlock& block) override;
    ::Engine::MaterialPropertyBlock GetMaterialPropertyBlock() override { return propertyBlock_; }
    // The renderer's own copy of its material.
    ::Engine::Ref<::Engine::Material> GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

private:
    ::Engine::Ref<::Engine::Renderer> renderer_;
    ::Engine::MaterialPropertyBlock propertyBlock_;
    // Both ids are looked up by name once in the constructor, so writes during play skip the
    // string lookup.
    int alphaPropertyId_ = 0;
    int colorPropertyId_ = 0;
};

}  // namespace Halvoran::Effects::Internal
