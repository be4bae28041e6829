/*
 * Runs two animated message bars. A GameInfoBar show is one sequence of delay, entrance, stay and
 * exit, whose completion runs the caller's callback and, for a bar that hides itself, switches the
 * object off. A MessageInfoBar stays until told to hide and moves, scales and swaps its text with
 * separate tweens. Sequences are taken out of their member before being completed early, because
 * the completion handlers write to that same member.
 */
#include "ui/widgets/animated/InfoBars.h"

#include <utility>

#include <glm/glm.hpp>

#include "localization/components/LocalizedTextExtensions.h"

namespace Halvoran::UI::Widgets {

namespace Tweening = ::Engine::Tweening;
using Localization::LocalizedTextExtensions;

namespace {

void SetLabel(const ::Engine::Ref<Localization::LocalizedUiText>& label, const std::string& text, bool isKey) {
    if (!label) return;
    if (isKey) {
        LocalizedTextExtensions::SetText(*label, text);
    } else {
        LocalizedTextExtensions::SetTextDirectly(*label, text);
    }
}

::Engine::Ref<::Engine::Transform> TransformOf(::Engine::Component& component) {
    return ::Engine::Ref<::Engine::Transform>::From(&component.GetTransform());
}

}  // namespace

// GameInfoBar

float GameInfoBar::Alpha() const { return canvasGroup ? canvasGroup->Alpha() : 0.0F; }

void GameInfoBar::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

Tweening::Tween GameInfoBar::ToHidden(float duration) {
    if (isFadeAnimation) {
        auto group = canvasGroup;
        return Tweening::To<float>([group] { return group ? group->Alpha() : 0.0F; },
                                   [group](float alpha) {
                                       if (group) group->SetAlpha(alpha);
                                   },
                                   0.0F, duration);
    }
    return Tweening::Scale(TransformOf(*this), glm::vec3(0.0F), duration);
}

void GameInfoBar::UpdateTextMessage(const std::string& localeText, bool isLocaleKey) {
    SetLabel(messageLabel, localeText, isLocaleKey);
}

float GameInfoBar::Show(const std::string& localeText, bool isLocaleKey, Callback animCallback, bool autoHide,
                        float showDelay) {
    UpdateTextMessage(localeText, isLocaleKey);
    return Show(std::move(animCallback), autoHide, showDelay);
}

float GameInfoBar::Show(Callback animCallback, bool autoHide, float showDelay) {
    // The previous show ends first, with its own callback, before the new one is kept.
    KillTweens();
    callback = std::move(animCallback);

    GetGameObject().SetActive(true);
    // Only the animated property starts at 0. The other has to be put back to 1, since
    // HideImmediately leaves both alpha and scale at 0 and the bar would stay invisible.
    SetAlpha(isFadeAnimation ? 0.0F : 1.0F);
    GetTransform().SetLocalScale(glm::vec3(isFadeAnimation ? 1.0F : 0.0F));

    Tweening::Tween showTween;
    if (isFadeAnimation) {
        auto group = canvasGroup;
        showTween = Tweening::To<float>([group] { return group ? group->Alpha() : 0.0F; },
                                        [group](float alpha) {
                                            if (group) group->SetAlpha(alpha);
                                        },
                                        1.0F, showTransitionTime);
    } else {
        showTween = Tweening::Scale(TransformOf(*this), glm::vec3(1.0F), showTransitionTime);
        showTween.SetEase(Tweening::Ease::OutBack);
    }
    // Set last, so that the curve also replaces the OutBack ease of a scaling bar.
    if (useAnimationCurveEase) showTween.SetEase(animationCurve);

    animSequence = Tweening::NewSequence();
    if (showDelay > 0.0F) animSequence.AppendInterval(showDelay);
    animSequence.Append(showTween);
    // With the default times and a delay of 0.5 s the sequence lasts 0.5 + 0.3 + 2.5 + 0.3 = 3.6
    // s; without autoHide it ends after 0.8 s and the bar stays up.
    if (autoHide) animSequence.AppendInterval(displayTime).Append(ToHidden(hideTransitionTime));
    animSequence.SetIgnoreTimeScale().SetTarget(::Engine::Ref<::Engine::Object>::From(this));
    animSequence.OnComplete([this, autoHide] {
        // The callback leaves the member before it is called, so a later completion cannot run it
        // twice. The handle is emptied as well, or HideImmediately would complete this sequence
        // again from within its own handler.
        auto done = std::exchange(callback, {});
        animSequence = {};
        if (done) done();
        if (autoHide) HideImmediately();
    });
    return animSequence.FullDuration();
}

void GameInfoBar::Hide(bool triggerCallback) {
    // Killed rather than completed: completing would run the show's handler and with it the
    // callback, whatever triggerCallback says.
    auto running = std::exchange(animSequence, {});
    running.Kill();
    if (!GetGameObject().ActiveSelf()) return;
    // A half-shown bar hides in half the time.
    const float shown = isFadeAnimation ? Alpha() : GetTransform().LocalScale().x;
    animSequence = Tweening::NewSequence();
    animSequence.Append(ToHidden(hideTransitionTime * shown));
    animSequence.SetIgnoreTimeScale().SetTarget(::Engine::Ref<::Engine::Object>::From(this));
    animSequence.OnComplete([this, triggerCallback] {
        animSequence = {};
        if (triggerCallback) {
            auto done = std::exchange(callback, {});
            if (done) done();
        }
        HideImmediately();
    });
}

// Cutting a running show short this way still runs its callback, because KillTweens completes it.
// Alpha and scale are written afterwards, so they override the end values of the completed tweens.
void GameInfoBar::HideImmediately() {
    KillTweens();
    SetAlpha(0.0F);
    GetGameObject().SetActive(false);
    GetTransform().SetLocalScale(glm::vec3(0.0F));
}

// Jumps the running sequence to its end, completion handler included. The member is emptied first:
// that handler can reach HideImmediately and so this method again, which must then find nothing
// left to complete.
void GameInfoBar::KillTweens() {
    auto running = std::exchange(animSequence, {});
    running.Complete(true);
}

// MessageInfoBar

void MessageInfoBar::UpdateTextMessage(const std::string& localeText, bool isLocaleKey) {
    SetLabel(messageLabel, localeText, isLocaleKey);
}

// Works on a hidden or a visible bar. The move to the top or middle starts in both cases; a
// visible bar then only swaps its text, or hides if the text is empty.
void MessageInfoBar::Show(const std::string& localeText, bool isLocaleKey, bool changeToMid) {
    if (messageRect) {
        auto rect = messageRect;
        moveTween_.Kill();
        moveTween_ = Tweening::To<float>([rect] { return rect ? rect->AnchoredPosition().y : 0.0F; },
                                         [rect](float y) {
                                             if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                                         },
                                         changeToMid ? midPos : topPos, MoveTime);
        moveTween_.SetTarget(rect);
    }
    if (isShown) {
        ChangeText(localeText, isLocaleKey);
        return;
    }
    // A hide may still be shrinking the bar. Completing it here runs HideImmediately before the
    // activation below; left running, it would later switch off the bar that was just shown.
    std::exchange(transitionAnimSequence, {}).Complete(true);
    displayedLocaleText = localeText;
    UpdateTextMessage(localeText, isLocaleKey);

    GetGameObject().SetActive(true);
    if (messageLabel) messageLabel->GetTransform().SetLocalScale(glm::vec3(1.0F));
    if (canvasGroup) canvasGroup->SetAlpha(1.0F);
    isShown = true;

    transitionAnimSequence = Tweening::NewSequence();
    transitionAnimSequence.Append(Tweening::Scale(TransformOf(*this), glm::vec3(1.0F), transitionTime));
    transitionAnimSequence.SetIgnoreTimeScale().SetTarget(::Engine::Ref<::Engine::Object>::From(this));
}

void MessageInfoBar::ChangeText(const std::string& localeText, bool isLocaleKey) {
    if (localeText.empty()) {
        Hide();
        return;
    }
    if (!isShown) {
        Show(localeText, isLocaleKey, false);
        return;
    }
    // The stored text changes when a swap starts, not when it ends, so a repeated request during
    // the shrink does not begin the animation again.
    if (localeText == displayedLocaleText) return;
    displayedLocaleText = localeText;
    std::exchange(textAnimSequence, {}).Complete(true);
    textAnimSequence = Tweening::NewSequence();
    if (messageLabel) {
        auto label = TransformOf(*messageLabel);
        // With the default 0.2 s the label shrinks, changes its text at 0.2 s while its scale is
        // 0, and is full size again at 0.4 s. The callback holds its own copy of the text because
        // the caller's string may be gone by then.
        textAnimSequence.Append(Tweening::Scale(label, glm::vec3(0.0F), textAnimTime))
            .AppendCallback([this, localeText, isLocaleKey] { UpdateTextMessage(localeText, isLocaleKey); })
            .Append(Tweening::Scale(label, glm::vec3(1.0F), textAnimTime));
    } else {
        textAnimSequence.AppendCallback([this, localeText, isLocaleKey] { UpdateTextMessage(localeText, isLocaleKey); });
    }
    textAnimSequence.SetIgnoreTimeScale().SetTarget(::Engine::Ref<::Engine::Object>::From(this));
}

void MessageInfoBar::Hide() {
    if (!isShown) return;
    std::exchange(transitionAnimSequence, {}).Complete(true);
    // Cleared before the shrink begins: a second Hide then does nothing, and a Show during the
    // shrink takes the full path instead of merely changing the text.
    isShown = false;
    transitionAnimSequence = Tweening::NewSequence();
    transitionAnimSequence.Append(Tweening::Scale(TransformOf(*this), glm::vec3(0.0F), transitionTime));
    transitionAnimSequence.SetIgnoreTimeScale().SetTarget(::Engine::Ref<::Engine::Object>::From(this));
    transitionAnimSequence.OnComplete([this] {
        transitionAnimSequence = {};
        HideImmediately();
    });
}

void MessageInfoBar::HideImmediately() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0F);
    GetGameObject().SetActive(false);
    GetTransform().SetLocalScale(glm::vec3(0.0F));
    if (messageLabel) messageLabel->GetTransform().SetLocalScale(glm::vec3(0.0F));
    isShown = false;
}

// Brings both sequences to their end at once; a running hide thereby also switches the object off.
void MessageInfoBar::Clear() {
    std::exchange(transitionAnimSequence, {}).Complete(true);
    std::exchange(textAnimSequence, {}).Complete(true);
}

}  // namespace Halvoran::UI::Widgets
