/*
 * Carries out color, alpha, material and on/off calls for three kinds of drawing component. The
 * canvas group can change just its alpha, the graphic keeps alpha inside its color, and the
 * renderer goes through a property block that is held here and sent over whole after each color or
 * alpha change. Calls that reach a component test its reference first, so once it is gone the
 * setters reach nothing and the color getters give white.
 */
#include "ui/effects/RenderInfo.h"

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "platform/ui/RawImage.h"

namespace Halvoran::Effects::Internal {

namespace {

constexpr const char* UiNoBlocks = "Ui renderers does not support batched rendering with property blocks";
constexpr const char* GroupNoBlocks = "CanvasGroup does not support batched rendering with property blocks";

// Three decimals per channel for the log, such as RGBA(1.000, 0.500, 0.000, 1.000).
std::string ColorText(const ::Engine::Color& color) {
    return Text::FormatWith("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", color.r, color.g, color.b, color.a);
}

// What the canvas draws a graphic with when it brings no material of its own; one for the process,
// made again if something destroyed it.
::Engine::Ref<::Engine::Material> DefaultUiMaterial() {
    // GetRenderingMaterial hands this same material to unrelated graphics, so a change made to it
    // through one of them reaches the others too.
    static ::Engine::Ref<::Engine::Material> material;
    if (!material) {
        material = ::Engine::Material::Create("UI/Default");
        material->SetName("Default UI Material");
    }
    return material;
}

}  // namespace

void CanvasGroupRenderInfo::SetColor(const ::Engine::Color& color) {
    Log::ErrorFormat("Can't set color {0} for Canvas Group", ColorText(color));
}

float CanvasGroupRenderInfo::Alpha() const { return renderer_ ? renderer_->Alpha() : 0.0F; }

void CanvasGroupRenderInfo::SetAlpha(float alpha) {
    if (renderer_) renderer_->SetAlpha(alpha);
}

void CanvasGroupRenderInfo::SetMaterialPropertyBlock(const ::Engine::MaterialPropertyBlock&) { Log::Error(GroupNoBlocks); }

::Engine::MaterialPropertyBlock CanvasGroupRenderInfo::GetMaterialPropertyBlock() {
    Log::Error(GroupNoBlocks);
    return {};
}

::Engine::Ref<::Engine::Material> CanvasGroupRenderInfo::GetRenderingMaterial() {
    Log::Error("Canvas Group does not support material sharing!");
    // Made anew on each call, so what a caller changes on it stays with that caller.
    return ::Engine::Material::Create("");
}

void CanvasGroupRenderInfo::Disable() { Log::Warning("Could not disable renderer of CanvasGroup"); }

void CanvasGroupRenderInfo::Enable() { Log::Warning("Could not enable renderer of CanvasGroup"); }

::Engine::Color GraphicRenderInfo::Color() const { return renderer_ ? renderer_->Color() : ::Engine::Color::White(); }

void GraphicRenderInfo::SetColor(const ::Engine::Color& color) {
    if (renderer_) renderer_->SetColor(color);
}

void GraphicRenderInfo::SetAlpha(float alpha) {
    ::Engine::Color color = Color();
    color.a = alpha;
    SetColor(color);
}

void GraphicRenderInfo::SetMaterialPropertyBlock(const ::Engine::MaterialPropertyBlock&) {
    Log::Error(UiNoBlocks);
}

::Engine::MaterialPropertyBlock GraphicRenderInfo::GetMaterialPropertyBlock() {
    Log::Error(UiNoBlocks);
    return {};
}

::Engine::Ref<::Engine::Material> GraphicRenderInfo::GetRenderingMaterial() {
    // Another kind of graphic fails the cast, and a raw image may hold no material; both end at
    // the shared default.
    if (auto* raw = dynamic_cast<::Engine::UI::RawImage*>(renderer_.Get()); raw && raw->GetMaterial())
        return raw->GetMaterial();
    return DefaultUiMaterial();
}

void GraphicRenderInfo::Disable() {
    if (renderer_) renderer_->SetEnabled(false);
}

void GraphicRenderInfo::Enable() {
    if (renderer_) renderer_->SetEnabled(true);
}

RendererRenderInfo::RendererRenderInfo(::Engine::Ref<::Engine::Renderer> renderer) : renderer_(std::move(renderer)) {
    if (!renderer_) throw ArgumentException("Given game object does not contain a valid Renderer!", "go");
    // Starts from the block the renderer already carries. SetColor and SetAlpha send
    // propertyBlock_ back whole, so values put there earlier by other code would be lost if it
    // started empty.
    renderer_->GetPropertyBlock(propertyBlock_);
    alphaPropertyId_ = ::Engine::Shader::PropertyToID(AlphaPropertyName);
    colorPropertyId_ = ::Engine::Shader::PropertyToID(ColorPropertyName);
}

::Engine::Color RendererRenderInfo::Color() const {
    const auto& material = renderer_ ? renderer_->RenderingMaterial() : ::Engine::Ref<::Engine::Material>{};
    return material ? material->GetColor(colorPropertyId_) : ::Engine::Color::White();
}

void RendererRenderInfo::SetColor(const ::Engine::Color& color) {
    propertyBlock_.SetColor(colorPropertyId_, color);
    if (renderer_) renderer_->SetPropertyBlock(propertyBlock_);
}

// Answers from the held block, not from the renderer: the last SetAlpha value, or what the block
// carried at construction.
float RendererRenderInfo::Alpha() const { return propertyBlock_.GetFloat(alphaPropertyId_); }

// Writes a property separate from the color's own alpha channel, so SetColor and SetAlpha do not
// overwrite each other.
void RendererRenderInfo::SetAlpha(float alpha) {
    propertyBlock_.SetFloat(alphaPropertyId_, alpha);
    if (renderer_) renderer_->SetPropertyBlock(propertyBlock_);
}

void RendererRenderInfo::SetMaterialPropertyBlock(const ::Engine::MaterialPropertyBlock& block) {
    if (renderer_) renderer_->SetPropertyBlock(block);
}

::Engine::Ref<::Engine::Material> RendererRenderInfo::GetRenderingMaterial() {
    return renderer_ ? renderer_->GetMaterial() : ::Engine::Ref<::Engine::Material>{};
}

void RendererRenderInfo::Disable() {
    if (renderer_) renderer_->SetEnabled(false);
}

void RendererRenderInfo::Enable() {
    if (renderer_) renderer_->SetEnabled(true);
}

}  // namespace Halvoran::Effects::Internal
