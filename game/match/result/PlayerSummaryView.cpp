/*
 * Fills one player's panel from match data and builds the tween sequences that celebrate a win or
 * count the trophies. The crown's height is recorded at initialization; both the drop and the
 * reset are worked out from it, so that step has to come first. The sequence builders put the
 * panel into its starting pose at once and hand the sequence back to the caller, while the reset
 * restores the resting pose. Template references are checked before use, so a panel lacking some
 * parts still works with the rest.
 */
#include "game/match/result/PlayerSummaryView.h"

#include <cmath>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "backend/records/UserData.h"
#include "game/services/avatars/AvatarsService.h"
#include "platform/engine/GameObject.h"
#include "ui/utils/NumbersUtility.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using Halvoran::UI::Utils::NumbersUtility;
using Halvoran::UI::Widgets::SpritesProvider;

namespace {

// The no-break space keeps the number and the sprite on one line; the sprite is a markup tag, so
// labels given this text have to read rich text.
constexpr const char* TrophySign = "\u00A0<sprite=2>";
constexpr float PopScale = 1.3F;
constexpr float PopTime = 0.25F;

::Engine::Ref<::Engine::Transform> TransformOf(const ::Engine::Component& component) {
    return ::Engine::Ref<::Engine::Transform>::From(&component.GetTransform());
}

void SetShown(const ::Engine::Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

void SetScale(const ::Engine::Ref<::Engine::Transform>& transform, float scale) {
    if (transform) transform->SetLocalScale(glm::vec3(scale));
}

// A missing transform yields an empty delay of the same duration, so the steps after it in a
// sequence keep their timing. With linear false the tween keeps the library's default ease.
Tweening::Tween ScaleTo(const ::Engine::Ref<::Engine::Transform>& transform, float scale, float duration,
                        bool linear = true) {
    if (!transform) return Tweening::DelayedCall(duration, {});
    auto tween = Tweening::Scale(transform, glm::vec3(scale), duration);
    if (linear) tween.SetEase(Tweening::Ease::Linear);
    return tween;
}

std::string Number(int value) { return NumbersUtility::GetFormattedNumber(value, false); }

// Reads the position back first so that x stays as the layout has it.
void SetAnchoredY(const ::Engine::Ref<::Engine::UI::RectTransform>& rect, float y) {
    if (!rect) return;
    auto position = rect->AnchoredPosition();
    position.y = y;
    rect->SetAnchoredPosition(position);
}

}  // namespace

std::string PlayerSummaryView::TrophiesText(int trophies) { return Number(trophies) + TrophySign; }

void PlayerSummaryView::Initialize() {
    // Has to be read while the crown still rests in its template place; read during a drop, it
    // would make the raised height the new resting one.
    if (crownTransform) cachedInitialCrownHeight = crownTransform->AnchoredPosition().y;
}

// Sets identity and trophies but leaves the crown, winner sign and scored points alone; those
// belong to HideResult, ShowScoredPoints and the animations.
void PlayerSummaryView::UpdateUI(const Halvoran::GameBackend::MatchUserData* userData, bool isLocal, int points,
                                 const AvatarsService* avatars) {
    const auto provider = SpritesProvider::Instance();
    if (nameLabel) {
        // A backend name is the player's own text: markup in it is shown, never obeyed.
        nameLabel->SetSupportRichText(false);
        nameLabel->SetText(userData ? userData->name : std::string());
    }
    if (avatarImage) {
        ::Engine::UI::SpriteReference picture;
        if (avatars && userData) picture = avatars->GetAvatarSprite(std::string_view(userData->avatarId));
        // Reached without a service, without a user, or when the service gave no picture. With no
        // sprite provider the reference carries just the default's name.
        if (!picture.IsSet())
            picture = provider ? provider->GetCommonSpritesSprite(DefaultAvatarSprite)
                               : ::Engine::UI::SpriteReference{DefaultAvatarSprite, {}};
        avatarImage->SetSprite(picture);
    }
    if (scoreLabel) scoreLabel->SetText(TrophiesText(points));
    // The change stays hidden until TrophiesAnimation pops it up.
    if (addedTrophiesTransform) addedTrophiesTransform->GetGameObject().SetActive(false);
    if (avatarFrame && provider) {
        const bool premium = userData && userData->isPremium;
        avatarFrame->SetSprite(
            provider->GetPremiumSprite(premium ? SpritesProvider::FRAME_ICON_PREMIUM : SpritesProvider::FRAME_ICON));
        // Premium outranks the side: a premium opponent gets the premium colour, and isLocal
        // decides between the other two.
        const char* color = premium   ? SpritesProvider::PREMIUM_FRAME_COLOR
                            : isLocal ? SpritesProvider::FRAME_COLOR
                                      : SpritesProvider::OPPONENT_FRAME_COLOR;
        avatarFrame->SetColor(provider->GetPremiumColor(color));
    }
}

// Empties the points text but leaves its object as it is; ShowScoredPoints switches that on
// itself.
void PlayerSummaryView::HideResult() {
    if (crownTransform) crownTransform->GetGameObject().SetActive(false);
    SetShown(winnerLabel.Get(), false);
    if (scoredPointsLabel) scoredPointsLabel->SetText("");
}

void PlayerSummaryView::ShowScoredPoints(int points) {
    if (trophyIcon) trophyIcon->GetGameObject().SetActive(false);
    if (scoredPointsLabel) {
        scoredPointsLabel->GetGameObject().SetActive(true);
        scoredPointsLabel->SetText(Number(points));
    }
}

// Undoes whatever a sequence left behind, even one stopped midway with the crown raised or a part
// between scale 0 and 1.3. It also brings back the trophy icon that ShowScoredPoints hid. Name and
// avatar stay until the next UpdateUI.
void PlayerSummaryView::Reset() {
    HideResult();
    if (crownTransform) {
        SetAnchoredY(crownTransform, cachedInitialCrownHeight);
        crownTransform->SetLocalScale(glm::vec3(1.0F));
    }
    if (winnerLabel) SetScale(TransformOf(*winnerLabel), 1.0F);
    if (containerTransform) containerTransform->SetLocalScale(glm::vec3(1.0F));
    if (trophyIcon) {
        trophyIcon->GetGameObject().SetActive(true);
        trophyIcon->SetLocalScale(glm::vec3(1.0F));
    }
    if (scoreLabel) scoreLabel->SetText(TrophiesText(0));
    if (addedTrophiesTransform) addedTrophiesTransform->GetGameObject().SetActive(false);
}

// The starting pose is applied when this is called, not when the sequence plays. The steps run one
// after another: panel pop 0.5 s, crown growth 0.25 s, drop 0.5 s, sign pop 0.5 s, 1.75 s in all.
Tweening::Sequence PlayerSummaryView::WinnerAnimation() {
    if (crownTransform) {
        SetAnchoredY(crownTransform, cachedInitialCrownHeight + CrownAnimationInitialHeight);
        crownTransform->SetLocalScale(glm::vec3(0.0F));
        crownTransform->GetGameObject().SetActive(true);
    }
    const auto sign = winnerLabel ? TransformOf(*winnerLabel) : ::Engine::Ref<::Engine::Transform>{};
    SetScale(sign, 0.0F);
    SetShown(winnerLabel.Get(), true);

    auto sequence = Tweening::NewSequence();
    sequence.Append(ScaleTo(containerTransform, PopScale, PopTime))
        .Append(ScaleTo(containerTransform, 1.0F, PopTime))
        .Append(ScaleTo(crownTransform, 1.0F, PopTime));
    if (const auto crown = crownTransform) {
        // The lambdas hold their own reference to the crown and test it on each call, as it may be
        // gone while the tween runs. With a resting height of 40 the crown falls from 190 to 40.
        auto drop = Tweening::To<float>([crown] { return crown ? crown->AnchoredPosition().y : 0.0F; },
                                        [crown](float y) { SetAnchoredY(crown, y); }, cachedInitialCrownHeight, 0.5F);
        drop.SetTarget(crown).SetEase(Tweening::Ease::OutCubic);
        sequence.Append(drop);
    } else {
        // Stands in for the drop, so the winner sign pops at the same moment with or without a
        // crown.
        sequence.AppendInterval(0.5F);
    }
    sequence.Append(ScaleTo(sign, PopScale, PopTime)).Append(ScaleTo(sign, 1.0F, PopTime));
    return sequence;
}

Tweening::Sequence PlayerSummaryView::TrophiesAnimation(int from, int to) {
    // A loss brings its own minus.
    const std::string sign = to < from ? "" : "+";
    if (addedTrophiesLabel) addedTrophiesLabel->SetText(sign + Number(to - from) + TrophySign);
    if (addedTrophiesTransform) {
        addedTrophiesTransform->SetLocalScale(glm::vec3(0.0F));
        addedTrophiesTransform->GetGameObject().SetActive(true);
    }

    auto sequence = Tweening::NewSequence();
    sequence.Append(ScaleTo(addedTrophiesTransform, PopScale, PopTime))
        .Append(ScaleTo(addedTrophiesTransform, 1.0F, PopTime));
    const auto score = scoreLabel;
    const auto added = addedTrophiesLabel;
    auto count = Tweening::To<float>(
        [] { return 0.0F; },
        [score, added, sign, from, to](float progress) {
            // Score and remaining change always add up to the final value. From 100 to 130,
            // halfway gives 115 and "+15"; from 100 to 80 it gives 90 and "-10". Rounding the
            // product rather than adding up steps keeps errors from building up.
            const int current = from + static_cast<int>(std::lround(static_cast<float>(to - from) * progress));
            if (score) score->SetText(TrophiesText(current));
            if (added) added->SetText(sign + Number(to - current));
        },
        1.0F, 1.0F);
    count.SetEase(Tweening::Ease::Linear);
    if (score) count.SetTarget(score);
    // The icon grows during the first half of the count and stays enlarged until the count ends;
    // the next step then shrinks it while the change scales away to nothing.
    sequence.Append(count).Join(ScaleTo(trophyIcon, PopScale, 0.5F, false));
    sequence.Append(ScaleTo(trophyIcon, 1.0F, 0.5F, false)).Join(ScaleTo(addedTrophiesTransform, 0.0F, PopTime, false));
    return sequence;
}

}  // namespace Game
