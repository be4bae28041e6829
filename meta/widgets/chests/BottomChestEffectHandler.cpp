/*
 * Applies one rarity's look to a sprite renderer and fades it through its alpha. Set writes the
 * scale, the colour and a texture the handler owns, so the glow needs both a scale from Set and an
 * alpha above 0 to be seen. Both fades share one tween, and a new fade replaces the running one.
 */
#include "meta/widgets/chests/BottomChestEffectHandler.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Game {

::Engine::SpriteRenderer* BottomChestEffectHandler::Renderer() {
    // Looked up on first need and then kept. The result is null on an object without a renderer,
    // which the callers check.
    if (!spriteRenderer) spriteRenderer = GetGameObject().GetComponent<::Engine::SpriteRenderer>();
    return spriteRenderer.Get();
}

// A Set made before Start loses its scale here.
void BottomChestEffectHandler::Start() { ResetScale(); }

void BottomChestEffectHandler::OnDestroy() {
    fade_.Kill();
    if (texture_) ::Engine::Object::Destroy(texture_.Get());
}

void BottomChestEffectHandler::ResetScale() {
    if (auto* renderer = Renderer()) renderer->GetTransform().SetLocalScale(glm::vec3(0.0F));
}

void BottomChestEffectHandler::Set(const std::string& rarity) {
    // The match is exact, and the first of several entries with the same rarity wins.
    const auto entry = std::ranges::find(data, rarity, &BottomChestEffectHandlerData::rarity);
    auto* renderer = Renderer();
    if (entry == data.end() || !renderer) return;
    renderer->GetTransform().SetLocalScale(entry->localScale);
    // The entry's alpha comes along, replacing what an earlier fade left.
    renderer->SetColor(entry->color);
    // The renderer draws a texture; the catalogue's picture comes as a named one of its size.
    if (texture_) ::Engine::Object::Destroy(texture_.Get());
    texture_ = ::Engine::Texture2D::Create(static_cast<int>(entry->sprite.size.x), static_cast<int>(entry->sprite.size.y),
                                           entry->sprite.name);
    renderer->SetTexture(texture_);
}

void BottomChestEffectHandler::SetSpriteAlpha(float alpha) {
    auto* renderer = Renderer();
    if (!renderer) return;
    ::Engine::Color color = renderer->Color();
    color.a = alpha;
    renderer->SetColor(color);
}

void BottomChestEffectHandler::FadeIn(float duration) { Fade(0.0F, 1.0F, duration); }

void BottomChestEffectHandler::FadeOut(float duration) { Fade(1.0F, 0.0F, duration); }

void BottomChestEffectHandler::Fade(float from, float to, float duration) {
    fade_.Kill();
    // The tween starts from the current colour, so the start value is written first: FadeIn jumps
    // to alpha 0, then rises to 1.
    SetSpriteAlpha(from);
    const auto renderer = ::Engine::Ref<::Engine::SpriteRenderer>::From(Renderer());
    if (!renderer) return;
    // The callbacks hold a reference to the renderer and test it at each step, since it can be
    // destroyed during the fade.
    fade_ = ::Engine::Tweening::ToAlpha([renderer] { return renderer ? renderer->Color() : ::Engine::Color{0.0F, 0.0F, 0.0F, 0.0F}; },
                                        [renderer](::Engine::Color color) {
                                            if (renderer) renderer->SetColor(color);
                                        },
                                        to, duration)
                .SetTarget(renderer);
}

}  // namespace Game
