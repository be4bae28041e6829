/*
 * Runs a hint hand that jumps to a start point, moves to a target or by an offset, fades and
 * begins again. UpdateHand chooses between the two moves and hiding, while the instant variants
 * place the hand at once. Both CreateAnimation overloads build just the move and pass it to
 * StartLoop, which replaces the sequence member. canvasGroupMain switches the whole hand on and
 * off, whereas canvasGroupAnimation is the group faded in each round.
 */
#include "game/match/hud/GameAnimatedHandView.h"

#include <glm/geometric.hpp>

#include "game/match/hud/GroupFade.h"
#include "platform/ui/Canvas.h"
#include "ui/utils/ExtensionMethods.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using ::Engine::UI::RectTransform;

// Undoes what HideImmediately did to alpha, activity and scale. It neither starts nor stops the
// loop.
void GameAnimatedHandView::Show() {
    if (canvasGroupMain) canvasGroupMain->SetAlpha(1.0F);
    GetGameObject().SetActive(true);
    GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.0F));
}

void GameAnimatedHandView::HideImmediately() {
    // The exchange empties the member before the kill, so IsAnimating no longer looks at the old
    // handle.
    std::exchange(sequence, {}).Kill();
    if (canvasGroupMain) canvasGroupMain->SetAlpha(0.0F);
    GetGameObject().SetActive(false);
    GetGameObject().GetTransform().SetLocalScale(glm::vec3(0.0F));
}

// A usable offset wins over endTr when both are given. The test compares the squared length, so
// 1e-10 corresponds to an offset 0.00001 long.
void GameAnimatedHandView::UpdateHand(bool hasHand, const ::Engine::Ref<::Engine::GameObject>& startObj,
                                      const ::Engine::Ref<RectTransform>& endTr, const glm::vec2& offset,
                                      bool hasShade) {
    if (!hasHand) {
        HideImmediately();
        return;
    }
    // An offset this small is no move: the hand then needs an end to go to.
    if (startObj && glm::dot(offset, offset) >= 1e-10F) {
        Show();
        CreateAnimation(startObj, offset);
        return;
    }
    if (startObj && endTr) {
        Show();
        CreateAnimation(startObj, endTr);
        SetShade(hasShade);
        return;
    }
    HideImmediately();
}

void GameAnimatedHandView::CreateAnimation(const ::Engine::Ref<::Engine::GameObject>& startObj,
                                           const ::Engine::Ref<RectTransform>& endTr) {
    if (!startObj || !endTr || !handParent) return;
    const auto hand = handParent;
    // The end position is read once, here, so a target that moves later is not followed until the
    // animation is created again.
    auto move = Tweening::To<glm::vec3>([hand] { return hand ? hand->Position() : glm::vec3(0.0F); },
                                        [hand](glm::vec3 position) {
                                            if (hand) hand->SetPosition(position);
                                        },
                                        endTr->Position(), animationTime);
    StartLoop(StartPoint(*startObj), move);
}

void GameAnimatedHandView::CreateAnimation(const ::Engine::Ref<::Engine::GameObject>& startObj,
                                           const glm::vec2& offset) {
    if (!startObj || !handParent) return;
    const glm::vec2 start = StartPoint(*startObj);
    const auto hand = handParent;
    // This move works in anchored coordinates because StartPoint returns canvas units. A start of
    // (100, -50) with an offset of (0, 200) ends at (100, 150).
    auto move = Tweening::To<glm::vec2>([hand] { return hand ? hand->AnchoredPosition() : glm::vec2(0.0F); },
                                        [hand](glm::vec2 position) {
                                            if (hand) hand->SetAnchoredPosition(position);
                                        },
                                        start + offset, animationTime);
    StartLoop(start, move);
}

void GameAnimatedHandView::CreateInstantAnimation(const ::Engine::Ref<::Engine::GameObject>& startObj,
                                                  const glm::vec2& offset, bool useAnimation) {
    if (!startObj) return;
    // The old loop has to stop before the hand is placed, or it would carry the hand away again.
    // It may also have stopped in the middle of a fade, hence the alpha reset below.
    std::exchange(sequence, {}).Kill();
    PlaceAt(StartPoint(*startObj));
    if (canvasGroupAnimation) canvasGroupAnimation->SetAlpha(1.0F);
    Show();
    if (useAnimation) CreateAnimation(startObj, offset);
}

void GameAnimatedHandView::CreateInstantAnimationFromSprite(const ::Engine::Ref<RectTransform>& rt) {
    if (!rt || !handParent) return;
    std::exchange(sequence, {}).Kill();
    const ::Engine::Rect rect = rt->GetRect();
    // The centre is in the rectangle's own space, so it is transformed to a world position before
    // the hand takes it. This works wherever the pivot lies.
    const glm::vec3 centre = rt->TransformPoint(glm::vec3(rect.Center(), 0.0F));
    handParent->SetPosition(centre);
    if (canvasGroupAnimation) canvasGroupAnimation->SetAlpha(1.0F);
    Show();
}

glm::vec2 GameAnimatedHandView::StartPoint(const ::Engine::GameObject& startObj) const {
    const auto canvas = GetGameObject().GetComponentInParent<::Engine::UI::Canvas>(true);
    if (!canvas) return glm::vec2(0.0F);
    return Halvoran::UI::Utils::ExtensionMethods::GetRect(*canvas, startObj).Center();
}

void GameAnimatedHandView::SetShade(bool on) {
    for (const auto& image : {bgStencilImage, shadeStencilMaskNoColorImage, shadeStencilMaskImage})
        if (image) image->GetGameObject().SetActive(on);
}

void GameAnimatedHandView::PlaceAt(const glm::vec2& point) {
    if (handParent) handParent->SetAnchoredPosition(point);
}

void GameAnimatedHandView::StartLoop(const glm::vec2& start, Tweening::Tween move) {
    std::exchange(sequence, {}).Kill();
    sequence = Tweening::NewSequence();
    // The reset is part of the sequence because each round ends with the moving part faded to 0
    // and the hand at its target. With the default times a round lasts 1.0 + 0.3 = 1.3 s. The
    // start is captured by value, so every round begins at the same point even if the object has
    // moved.
    sequence.AppendCallback([this, start] {
        PlaceAt(start);
        if (canvasGroupAnimation) canvasGroupAnimation->SetAlpha(1.0F);
    });
    sequence.Append(move);
    if (canvasGroupAnimation) sequence.Append(FadeGroup(canvasGroupAnimation, 0.0F, FadeOutTime));
    // A hint keeps its pace while the match is slowed.
    sequence.SetLoops(Tweening::EndlessLoops).SetIgnoreTimeScale().SetTarget(::Engine::Ref<GameAnimatedHandView>::From(this));
}

}  // namespace Game
