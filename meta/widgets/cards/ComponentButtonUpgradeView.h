#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "backend/records/InventoryUserData.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteReference.h"
#include "game/data/equipment/ComponentData.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

// The card's part of the upgrade window's animation: the bar empties while its counter runs down
// to 0, then the level label grows to the new level with a glow. A plain part of the card stored
// in its template.
class ComponentButtonUpgradeView {
public:
    static constexpr const char* CounterSound = "upgrade_counter";
    static constexpr const char* LevelSound = "chest_rare";

    ::Engine::Ref<::Engine::UI::RectTransform> rootTransform;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> levelLabel;
    // The shadow effect of the level text; on while the level grows.
    ::Engine::Ref<::Engine::Behaviour> levelLabelShadow;
    ::Engine::Ref<::Engine::Transform> levelLabelTransform;
    ::Engine::Ref<::Engine::UI::Image> levelLabelGlow;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> progressLabel;
    ::Engine::Ref<::Engine::UI::Image> progressFillImage;
    ::Engine::Ref<::Engine::UI::Slider> progressSlider;
    ::Engine::Ref<::Engine::UI::RectTransform> sliderFillParticles;
    std::vector<::Engine::Ref<::Engine::GameObject>> objectsToDisable;
    ::Engine::UI::SpriteReference progressFillSprite;
    ::Engine::Color levelLabelUpgradeColor{0.0F, 1.0F, 0.0F, 1.0F};
    ::Engine::Color levelLabelNormalColor{0.0F, 0.0F, 0.0F, 1.0F};
    float levelLabelUpScale = 1.2F;
    float levelLabelScaleTime = 0.25F;
    float levelGlowScaleUpAdditionalTime = 0.4F;
    float levelLabelIntervalTime = 0.15F;
    float levelGlowFadeTime = 0.2F;
    float levelLabelGlowScale = 20.0F;
    float barAnimationTime = 0.5F;
    glm::vec2 sliderParticlesStartPosition{67.5F, 0.0F};
    glm::vec2 sliderParticlesEndPosition{-67.5F, 0.0F};

    std::shared_ptr<ComponentData> currentComponentData;
    std::optional<Halvoran::GameBackend::OwnedItemData> currentOwnedItemData;

    // Hides the glow and turns the level shadow off.
    void Reset();
    // Appends the set-up's result and both steps to the sequence; the record holds the level
    // the backend raised the item to.
    void PlayUpgradeAnimation(::Engine::Tweening::Sequence& sequence, const std::shared_ptr<ComponentData>& componentData,
                              const Halvoran::GameBackend::OwnedItemData& ownedItemData,
                              const ::Engine::Ref<Halvoran::UI::Widgets::SpritesProvider>& sprites,
                              const std::shared_ptr<Halvoran::Audio::IAudioService>& audio);
    // The two steps alone, without the set-up.
    void UpdateSequence(::Engine::Tweening::Sequence& sequence, int neededCards, int neededCardsForNextLevel,
                        const std::shared_ptr<Halvoran::Audio::IAudioService>& audio);

    HALVORAN_FIELDS(ComponentButtonUpgradeView) {
        HALVORAN_FIELD(rootTransform);
        HALVORAN_FIELD(levelLabel);
        HALVORAN_FIELD(levelLabelShadow);
        HALVORAN_FIELD(levelLabelTransform);
        HALVORAN_FIELD(levelLabelGlow);
        HALVORAN_FIELD(progressLabel);
        HALVORAN_FIELD(progressFillImage);
        HALVORAN_FIELD(progressSlider);
        HALVORAN_FIELD(sliderFillParticles);
        HALVORAN_FIELD(objectsToDisable);
        HALVORAN_FIELD(progressFillSprite);
        HALVORAN_FIELD(levelLabelUpgradeColor);
        HALVORAN_FIELD(levelLabelNormalColor);
        HALVORAN_FIELD(levelLabelUpScale);
        HALVORAN_FIELD(levelLabelScaleTime);
        HALVORAN_FIELD(levelGlowScaleUpAdditionalTime);
        HALVORAN_FIELD(levelLabelIntervalTime);
        HALVORAN_FIELD(levelGlowFadeTime);
        HALVORAN_FIELD(levelLabelGlowScale);
        HALVORAN_FIELD(barAnimationTime);
        HALVORAN_FIELD(sliderParticlesStartPosition);
        HALVORAN_FIELD(sliderParticlesEndPosition);
    }

private:
    // The whole value the counter shows last; a tween step that rounds to it writes nothing.
    std::shared_ptr<int> shownCounter_ = std::make_shared<int>(0);
};

}  // namespace Game
