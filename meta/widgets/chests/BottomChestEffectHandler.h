#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteReference.h"

namespace Game {

// The look of the glow for one rarity.
struct BottomChestEffectHandlerData {
    std::string rarity;
    glm::vec3 localScale{1.0F};
    ::Engine::UI::SpriteReference sprite;
    ::Engine::Color color = ::Engine::Color::White();

    HALVORAN_FIELDS(BottomChestEffectHandlerData) {
        HALVORAN_FIELD(rarity);
        HALVORAN_FIELD(localScale);
        HALVORAN_FIELD(sprite);
        HALVORAN_FIELD(color);
    }
};

// The glow under the showcase card of the chest opening: its size, colour and picture follow the
// rarity of the item shown. It stays invisible (scale 0) until a rarity gives it a scale.
class BottomChestEffectHandler : public ::Engine::Behaviour {
public:
    // Template fields: one entry per rarity.
    std::vector<BottomChestEffectHandlerData> data;
    // The glow; the handler's own object's renderer when the template leaves it out.
    ::Engine::Ref<::Engine::SpriteRenderer> spriteRenderer;

    HALVORAN_FIELDS(BottomChestEffectHandler) {
        HALVORAN_FIELD(data);
        HALVORAN_FIELD(spriteRenderer);
    }

    // The entry of that rarity; a rarity without one leaves the glow as it was.
    void Set(const std::string& rarity);
    // Hides the glow until the next Set.
    void ResetScale();
    void FadeIn(float duration);
    void FadeOut(float duration);
    // Keeps the colour, sets its alpha.
    void SetSpriteAlpha(float alpha);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ::Engine::SpriteRenderer* Renderer();
    void Fade(float from, float to, float duration);

    ::Engine::Ref<::Engine::Texture2D> texture_;
    ::Engine::Tweening::Tween fade_;
};

}  // namespace Game
