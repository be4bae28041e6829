/*
 * Plays the card's share of an item upgrade. The widgets are first put at once into the look
 * before the upgrade: full bar, old level, invisible glow. Callbacks and tweens are then appended
 * to the caller's sequence; they drain the bar, raise the level and finish with the counter for
 * the next step. These run later, so the callbacks test their widget handles again and share the
 * last counter value through a pointer. The record has to be stored before the steps are built,
 * because they take the level from it.
 */
#include "meta/widgets/cards/ComponentButtonUpgradeView.h"

#include <cmath>
#include <string>

#include "localization/components/LocalizedTextExtensions.h"
#include "meta/widgets/cards/ComponentButtonView.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;
namespace Tweening = ::Engine::Tweening;

namespace {

void PlayUpgradeSound(const std::shared_ptr<Halvoran::Audio::IAudioService>& audio, const char* key) {
    if (audio) audio->Play(key);
}

using UpgradeLabelRef = ::Engine::Ref<Halvoran::Localization::LocalizedUiText>;

// The sequence may outlive the card: its steps hold the widgets by handle, never the view.
void WriteUpgradeProgress(const UpgradeLabelRef& label, int value, int needed) {
    if (label) LocalizedTextExtensions::SetTextDirectly(*label, CardCounter(value) + "/" + CardCounter(needed));
}

void WriteUpgradeLevel(const UpgradeLabelRef& label, int level) {
    if (label) LocalizedTextExtensions::SetTextDirectly(*label, std::to_string(level));
}

// Entry n of the table holds the cards needed to reach stored level n. Levels outside the table
// give 0, which the closing step shows as having no further goal.
int CardsNeededAt(const ComponentData& data, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= data.ItemUpgradeData.size()) return 0;
    return data.ItemUpgradeData[static_cast<std::size_t>(level)].itemsNeeded;
}

}  // namespace

// A finished run leaves the glow object active at alpha 0, and a run cut short can leave the
// shadow on. Bar, texts and hidden objects stay as the run left them.
void ComponentButtonUpgradeView::Reset() {
    if (levelLabelGlow) levelLabelGlow->GetGameObject().SetActive(false);
    if (levelLabelShadow) levelLabelShadow->SetEnabled(false);
}


void ComponentButtonUpgradeView::PlayUpgradeAnimation(Tweening::Sequence& sequence,
                                                      const std::shared_ptr<ComponentData>& componentData,
                                                      const Halvoran::GameBackend::OwnedItemData& ownedItemData,
                                                      const ::Engine::Ref<Halvoran::UI::Widgets::SpritesProvider>& sprites,
                                                      const std::shared_ptr<Halvoran::Audio::IAudioService>& audio) {
    // Stored before the null check, so a null entry still replaces the one kept, and before
    // UpdateSequence, which reads the level from the stored record.
    currentComponentData = componentData;
    currentOwnedItemData = ownedItemData;
    if (!componentData) return;
    // Stored levels count from 0 and labels from 1. A record raised to level 3 therefore shows 3
    // before the animation and 4 after it, with entry 3 as the cards just spent and entry 4 as the
    // next goal.
    const int level = ownedItemData.level;
    const int neededCards = CardsNeededAt(*componentData, level);
    const int neededCardsForNextLevel = CardsNeededAt(*componentData, level + 1);

    for (const auto& object : objectsToDisable)
        if (object) object->SetActive(false);
    if (progressSlider) {
        progressSlider->SetMaxValue(static_cast<float>(neededCards));
        progressSlider->SetValue(static_cast<float>(neededCards));
    }
    if (progressFillImage) progressFillImage->SetSprite(progressFillSprite);
    // Text and shared counter start from the same number, so the first tween steps that still
    // round to it leave the label alone.
    WriteUpgradeProgress(progressLabel, neededCards, neededCards);
    *shownCounter_ = neededCards;
    if (sliderFillParticles) sliderFillParticles->SetAnchoredPosition(sliderParticlesStartPosition);
    // The level the player saw before the upgrade.
    WriteUpgradeLevel(levelLabel, level);
    if (levelLabel)
        if (auto label = levelLabel->LabelComponent()) label->SetColor(levelLabelNormalColor);
    // A finished run leaves the glow at levelLabelGlowScale, so a new one puts it back to scale 1
    // and alpha 0. Without a sprites provider it is white and keeps its material.
    if (levelLabelGlow) {
        levelLabelGlow->GetGameObject().SetActive(true);
        ::Engine::Color glow = sprites ? sprites->GetRarityColor(componentData->Rarity()) : ::Engine::Color::White();
        glow.a = 0.0F;
        levelLabelGlow->SetColor(glow);
        if (sprites)
            levelLabelGlow->SetMaterial(componentData->Rarity() == "legendary" ? sprites->LegendaryFontMaterial
                                                                                : sprites->FastUiMaterial);
        levelLabelGlow->GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.0F));
    }
    UpdateSequence(sequence, neededCards, neededCardsForNextLevel, audio);
}

void ComponentButtonUpgradeView::UpdateSequence(Tweening::Sequence& sequence, int neededCards,
                                                int neededCardsForNextLevel,
                                                const std::shared_ptr<Halvoran::Audio::IAudioService>& audio) {
    // This method can also be called without the set-up; with no stored record the level step then
    // writes 1.
    const int level = currentOwnedItemData ? currentOwnedItemData->level : 0;
    auto particles = sliderFillParticles;
    auto slider = progressSlider;
    auto label = levelLabel;
    auto labelTransform = levelLabelTransform;
    auto glow = levelLabelGlow;
    auto shadow = levelLabelShadow;
    auto shown = shownCounter_;
    auto progress = progressLabel;

    // The counter step: the bar empties, the particles ride along, the counter runs down.
    sequence.AppendCallback([audio] { PlayUpgradeSound(audio, CounterSound); });
    sequence.AppendCallback([particles] {
        if (particles) particles->GetGameObject().SetActive(true);
    });
    // With no slider, an interval of the same length holds its place, so the level step does not
    // move forward.
    if (slider)
        sequence.Append(Tweening::To<float>([slider] { return slider ? slider->Value() : 0.0F; },
                                            [slider](float v) {
                                                if (slider) slider->SetValue(v);
                                            },
                                            0.0F, barAnimationTime)
                            .SetEase(Tweening::Ease::Linear));
    else
        sequence.AppendInterval(barAnimationTime);
    if (particles)
        sequence.Join(Tweening::To<glm::vec2>([particles] { return particles ? particles->AnchoredPosition() : glm::vec2(0.0F); },
                                              [particles](glm::vec2 v) {
                                                  if (particles) particles->SetAnchoredPosition(v);
                                              },
                                              sliderParticlesEndPosition, barAnimationTime)
                          .SetEase(Tweening::Ease::Linear));
    // The counter tween has a value of its own, so it runs even without a slider. Getter and
    // setter hold it by shared pointer because it has to outlive this call.
    auto counter = std::make_shared<float>(static_cast<float>(neededCards));
    sequence.Join(Tweening::To<float>([counter] { return *counter; },
                                      [progress, counter, shown, neededCards](float v) {
                                          *counter = v;
                                          // Nearest whole value, ties to even.
                                          const int whole = static_cast<int>(std::nearbyint(v));
                                          // With 20 cards, v falling from 12.4 to 11.6 rounds to
                                          // 12 both times, so the label is written once.
                                          if (whole == *shown) return;
                                          *shown = whole;
                                          WriteUpgradeProgress(progress, whole, neededCards);
                                      },
                                      0.0F, barAnimationTime)
                      .SetEase(Tweening::Ease::Linear));
    sequence.AppendCallback([particles] {
        if (particles) particles->GetGameObject().SetActive(false);
    });

    // The level step: the new level grows in with a glow that swells and fades.
    sequence.AppendCallback([label, audio, shadow, level] {
        WriteUpgradeLevel(label, level + 1);
        if (shadow) shadow->SetEnabled(true);
        PlayUpgradeSound(audio, LevelSound);
    });
    if (labelTransform)
        sequence.Append(Tweening::Scale(labelTransform, glm::vec3(levelLabelUpScale), levelLabelScaleTime)
                            .SetEase(Tweening::Ease::OutSine));
    else
        sequence.AppendInterval(levelLabelScaleTime);
    if (glow) {
        auto getColor = [glow] { return glow ? glow->Color() : ::Engine::Color::White(); };
        auto setColor = [glow](::Engine::Color c) {
            if (glow) glow->SetColor(c);
        };
        const auto glowTransform = ::Engine::Ref<::Engine::Transform>::From(&glow->GetGameObject().GetTransform());
        sequence.Join(Tweening::ToAlpha(getColor, setColor, 1.0F, levelGlowFadeTime).SetEase(Tweening::Ease::OutSine));
        sequence.Join(Tweening::Scale(glowTransform, glm::vec3(levelLabelGlowScale),
                                      levelGlowFadeTime + levelGlowScaleUpAdditionalTime)
                          .SetEase(Tweening::Ease::InQuint));
        // The fade-out ends together with the growth. With the default times the glow is opaque at
        // 0.2 s, begins to fade at 0.2 + 0.25 * 0.4 = 0.3 s and takes 0.75 * 0.4 = 0.3 s, so it is
        // gone at 0.6 s, the length of the scale tween.
        sequence.Join(Tweening::ToAlpha(getColor, setColor, 0.0F, 0.75F * levelGlowScaleUpAdditionalTime)
                          .SetDelay(levelGlowFadeTime + 0.25F * levelGlowScaleUpAdditionalTime)
                          .SetEase(Tweening::Ease::InSine));
    }
    sequence.AppendInterval(levelLabelIntervalTime);
    if (labelTransform)
        sequence.Append(Tweening::Scale(labelTransform, glm::vec3(1.0F), levelLabelScaleTime).SetEase(Tweening::Ease::InSine));
    else
        sequence.AppendInterval(levelLabelScaleTime);
    sequence.AppendCallback([shadow] {
        if (shadow) shadow->SetEnabled(false);
    });
    // The counter moves on to the next goal, for example 0/50. A need of 0, as past the end of the
    // table, gives a bare 0 instead of 0/0.
    sequence.AppendCallback([progress, neededCardsForNextLevel] {
        if (!progress) return;
        if (neededCardsForNextLevel <= 0)
            LocalizedTextExtensions::SetTextDirectly(*progress, "0");
        else
            WriteUpgradeProgress(progress, 0, neededCardsForNextLevel);
    });
}

}  // namespace Game
