/*
 * Darkens the screen around a rectangular hole by stretching four bands through their anchors, and
 * tweens the opacity of the whole group. Both UpdateFade overloads set input blocking first, then
 * start the alpha tween, then place the bands. They differ in how the hole is measured: a live
 * target against the overlay's own rectangle, or a given rectangle against the canvas of the
 * tutorial window. Either way the hole ends up as Fractions of the measured area, which OpenHole
 * writes as anchors. When measuring fails, the bands stay put although blocking and alpha have
 * already changed.
 */
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI::Widgets {

namespace Tweening = ::Engine::Tweening;
using ::Engine::UI::RectTransform;

namespace {

void SetActive(const ::Engine::Ref<RectTransform>& rect, bool active) {
    if (rect) rect->GetGameObject().SetActive(active);
}

void SetAnchors(const ::Engine::Ref<RectTransform>& rect, const glm::vec2& min, const glm::vec2& max) {
    if (!rect) return;
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
}

}  // namespace

void ConfigurableScreenFade::UpdateFade(const ::Engine::Ref<RectTransform>& target, bool blocksRaycasts,
                                        float fadeAlpha, float frameOffset) {
    UpdateInteractability(blocksRaycasts);
    UpdateAlpha(fadeAlpha);
    UpdateVisibility(target, frameOffset);
}

void ConfigurableScreenFade::UpdateFade(const ::Engine::Rect& rect, bool blocksRaycasts, float fadeAlpha) {
    UpdateInteractability(blocksRaycasts);
    UpdateAlpha(fadeAlpha);
    UpdateVisibility(rect);
}

// Moves only the second frame; the bands, the alpha and input blocking keep the state the last
// UpdateFade gave them.
void ConfigurableScreenFade::UpdateFade2(const ::Engine::Rect& rect) { SetFadeWithTarget2(rect); }

void ConfigurableScreenFade::UpdateHand(bool hasHand, const glm::vec2& handAnchorMin, const glm::vec2& handAnchorMax) {
    if (hand) {
        hand->GetGameObject().SetActive(hasHand);
        SetAnchors(hand, handAnchorMin, handAnchorMax);
        // A zero offset puts the hand exactly where its new anchors are, dropping any offset left
        // from before.
        hand->SetAnchoredPosition({0.0F, 0.0F});
    }
    // With a hand, a tap on the frame goes through to the control below.
    if (frameImage) frameImage->SetRaycastTarget(!hasHand);
}

void ConfigurableScreenFade::UpdateInteractability(bool blocksRaycasts) {
    if (!fadeCanvasGroup) return;
    fadeCanvasGroup->SetInteractable(blocksRaycasts);
    fadeCanvasGroup->SetBlocksRaycasts(blocksRaycasts);
}

void ConfigurableScreenFade::HideImmediately() {
    if (fadeCanvasGroup) fadeCanvasGroup->SetAlpha(0.0F);
}

// The member is emptied before the old tween is completed, so fadeTween no longer refers to a
// tween that is finishing.
void ConfigurableScreenFade::Clear() { std::exchange(fadeTween, {}).Complete(true); }

void ConfigurableScreenFade::UpdateAlpha(float alpha) {
    // The previous fade is completed first, so two tweens never drive the same alpha and the new
    // one starts from the old one's end value.
    Clear();
    if (!fadeCanvasGroup) return;
    // The callbacks hold the group rather than this widget, and test it on each call because it
    // can be gone while the tween still runs.
    auto group = fadeCanvasGroup;
    // The tutorial keeps fading while the game is slowed or paused.
    fadeTween = Tweening::To<float>([group] { return group ? group->Alpha() : 0.0F; },
                                    [group](float value) {
                                        if (group) group->SetAlpha(value);
                                    },
                                    alpha, fadeAnimTime);
    fadeTween.SetIgnoreTimeScale().SetTarget(group);
}

void ConfigurableScreenFade::UpdateVisibility(const ::Engine::Ref<RectTransform>& target, float frameOffset) {
    if (!target) {
        SetFullFade();
        return;
    }
    SetFadeWithTarget(*target, frameOffset);
}

void ConfigurableScreenFade::UpdateVisibility(const ::Engine::Rect& rect) {
    // Only the all-zero rectangle means no target; one with no size but a position still takes the
    // hole path.
    if (rect == ::Engine::Rect{}) {
        SetFullFade();
        return;
    }
    SetFadeWithTarget(rect);
}

void ConfigurableScreenFade::SetFullFade() {
    SetActive(topFade, true);
    // One band stretched over everything does the work of four. OpenHole later raises its lower
    // edge again, so its x anchors of 0 and 1 still suit a full-width band.
    SetAnchors(topFade, {0.0F, 0.0F}, {1.0F, 1.0F});
    SetActive(bottomFade, false);
    SetActive(leftFade, false);
    SetActive(rightFade, false);
    SetActive(frame, false);
    SetActive(frame2, false);
}

::Engine::Rect ConfigurableScreenFade::RectTransformToScreenSpace(const RectTransform& target, float offset) {
    const glm::vec2 size = target.GetRect().Size();
    const glm::vec3 scale = target.LossyScale();
    const glm::vec3 position = target.Position();
    // The offset is added before scaling: size 100, offset 20 and scale 2 give a width of 240.
    // With position.x at 500 the rectangle runs from 380 to 620, so the position is taken as its
    // centre.
    const float width = (size.x + offset) * scale.x;
    const float height = (size.y + offset) * scale.y;
    return {position.x - width / 2.0F, position.y - height / 2.0F, width, height};
}

void ConfigurableScreenFade::SetFadeWithTarget(const RectTransform& target, float frameOffset) {
    if (!fadeRectTransform) return;
    const ::Engine::Rect overlay = RectTransformToScreenSpace(*fadeRectTransform, 0.0F);
    // Both sizes are divisors below, so an overlay that has not been laid out yet must stop here.
    if (overlay.width <= 0.0F || overlay.height <= 0.0F) {
        Log::ErrorFormat(0, this, "ConfigurableScreenFade '{0}': the overlay has no size; the fade is left as it was.",
                         GetGameObject().Name());
        return;
    }
    const ::Engine::Rect hole = RectTransformToScreenSpace(target, frameOffset);
    // The overlay may reach beyond the screen by the same margin on both sides.
    const float marginX = (overlay.width - static_cast<float>(::Engine::Screen::Width())) / 2.0F;
    const float marginY = (overlay.height - static_cast<float>(::Engine::Screen::Height())) / 2.0F;
    Fractions fractions;
    // The margin moves screen coordinates to the overlay's own left and bottom edges. With an
    // overlay 2000 wide on a screen 1800 wide the margin is 100, so a hole from 400 to 900 becomes
    // 0.25 to 0.5.
    fractions.min = {(hole.XMin() + marginX) / overlay.width, (hole.YMin() + marginY) / overlay.height};
    fractions.max = {(hole.XMax() + marginX) / overlay.width, (hole.YMax() + marginY) / overlay.height};
    OpenHole(fractions);
}

void ConfigurableScreenFade::SetFadeWithTarget(const ::Engine::Rect& rect) {
    Fractions fractions;
    if (!CanvasFractions(rect, fractions)) return;
    OpenHole(fractions);
}

void ConfigurableScreenFade::SetFadeWithTarget2(const ::Engine::Rect& rect) {
    Fractions fractions;
    if (!CanvasFractions(rect, fractions)) return;
    // OpenHole does not touch this frame and SetFullFade switches it off, so it has to be placed
    // after a full fade to be seen.
    SetActive(frame2, true);
    SetAnchors(frame2, fractions.min, fractions.max);
}

// Only the edges that touch the hole are written; outer edges keep their anchors. For a hole from
// (0.4, 0.3) to (0.6, 0.5), the top band starts at y 0.5, the bottom one ends at 0.3, the left one
// ends at x 0.4 and the right one starts at 0.6.
void ConfigurableScreenFade::OpenHole(const Fractions& hole) {
    SetActive(topFade, true);
    SetActive(bottomFade, true);
    SetActive(leftFade, true);
    SetActive(rightFade, true);
    SetActive(frame, true);
    SetAnchors(frame, hole.min, hole.max);
    // Top and bottom span the full width; the sides fill the strip beside the hole.
    if (topFade) topFade->SetAnchorMin({topFade->AnchorMin().x, hole.max.y});
    if (bottomFade) bottomFade->SetAnchorMax({bottomFade->AnchorMax().x, hole.min.y});
    if (leftFade) {
        leftFade->SetAnchorMin({leftFade->AnchorMin().x, hole.min.y});
        leftFade->SetAnchorMax({hole.min.x, hole.max.y});
    }
    if (rightFade) {
        rightFade->SetAnchorMin({hole.max.x, hole.min.y});
        rightFade->SetAnchorMax({rightFade->AnchorMax().x, hole.max.y});
    }
}

bool ConfigurableScreenFade::CanvasFractions(const ::Engine::Rect& rect, Fractions& fractions) const {
    // Each missing link in this chain yields an empty value for the next, so they all end as a
    // zero size and share the one error below.
    const auto service = environment_.uiService();
    const auto window = service ? service->GetWindow(TutorialWindowKey) : nullptr;
    const auto* tutorial = dynamic_cast<const Window*>(window.get());
    const auto canvas = tutorial ? tutorial->Canvas() : ::Engine::Ref<::Engine::UI::Canvas>{};
    const auto canvasRect = canvas ? canvas->GetGameObject().GetComponent<RectTransform>() : ::Engine::Ref<RectTransform>{};
    const glm::vec2 size = canvasRect ? canvasRect->GetRect().Size() : glm::vec2(0.0F);
    if (size.x <= 0.0F || size.y <= 0.0F) {
        Log::ErrorFormat(0, this,
                         "ConfigurableScreenFade '{0}': no canvas of the window '{1}' to place the rectangle on; the "
                         "fade is left as it was.",
                         GetGameObject().Name(), TutorialWindowKey);
        return false;
    }
    // Adding half the canvas moves the origin from the centre to the lower left corner. On a
    // canvas 1000 wide, x from -100 to 100 becomes 0.4 to 0.6.
    fractions.min = {(size.x / 2.0F + rect.XMin()) / size.x, (size.y / 2.0F + rect.YMin()) / size.y};
    fractions.max = {(size.x / 2.0F + rect.XMax()) / size.x, (size.y / 2.0F + rect.YMax()) / size.y};
    return true;
}

}  // namespace Halvoran::UI::Widgets
