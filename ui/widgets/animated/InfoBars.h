#pragma once

#include <functional>
#include <string>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Halvoran::UI::Widgets {

// A short notice that fades (or scales) in, stays and goes again; it runs on unscaled time so
// that it keeps moving while the game is slowed.
class GameInfoBar : public ::Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    ::Engine::Ref<Localization::LocalizedUiText> messageLabel;
    float showTransitionTime = 0.3F;
    float displayTime = 2.5F;
    float hideTransitionTime = 0.3F;
    bool isFadeAnimation = true;
    bool useAnimationCurveEase = false;
    ::Engine::AnimationCurve animationCurve{{{0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F}}};

    // The whole time the bar takes, its delay included.
    float Show(const std::string& localeText, bool isLocaleKey, Callback animCallback = {}, bool autoHide = true,
               float showDelay = 0.0F);
    float Show(Callback animCallback = {}, bool autoHide = true, float showDelay = 0.0F);
    void Hide(bool triggerCallback);
    void HideImmediately();
    void KillTweens();
    void UpdateTextMessage(const std::string& localeText, bool isLocaleKey);

    HALVORAN_FIELDS(GameInfoBar) {
        HALVORAN_FIELD(canvasGroup);
        HALVORAN_FIELD(messageLabel);
        HALVORAN_FIELD(showTransitionTime);
        HALVORAN_FIELD(displayTime);
        HALVORAN_FIELD(hideTransitionTime);
        HALVORAN_FIELD(isFadeAnimation);
        HALVORAN_FIELD(useAnimationCurveEase);
        HALVORAN_FIELD(animationCurve);
    }

private:
    float Alpha() const;
    void SetAlpha(float alpha);
    ::Engine::Tweening::Tween ToHidden(float duration);

    ::Engine::Tweening::Sequence animSequence;
    Callback callback;
};

// The tutorial's message bar: it scales in at the top or the middle of the screen and swaps
// its text with a short shrink and grow.
class MessageInfoBar : public ::Engine::Behaviour {
public:
    static constexpr float MoveTime = 0.69F;

    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    ::Engine::Ref<Localization::LocalizedUiText> messageLabel;
    ::Engine::Ref<::Engine::UI::RectTransform> messageRect;
    float transitionTime = 0.3F;
    float textAnimTime = 0.2F;
    float topPos = -360.0F;
    float midPos = -810.0F;

    void Show(const std::string& localeText, bool isLocaleKey, bool changeToMid);
    void ChangeText(const std::string& localeText, bool isLocaleKey);
    void Hide();
    void HideImmediately();
    void Clear();
    void UpdateTextMessage(const std::string& localeText, bool isLocaleKey);

    bool IsShown() const { return isShown; }
    const std::string& DisplayedLocaleText() const { return displayedLocaleText; }

    HALVORAN_FIELDS(MessageInfoBar) {
        HALVORAN_FIELD(canvasGroup);
        HALVORAN_FIELD(messageLabel);
        HALVORAN_FIELD(messageRect);
        HALVORAN_FIELD(transitionTime);
        HALVORAN_FIELD(textAnimTime);
        HALVORAN_FIELD(topPos);
        HALVORAN_FIELD(midPos);
    }

private:
    ::Engine::Tweening::Sequence transitionAnimSequence;
    ::Engine::Tweening::Sequence textAnimSequence;
    ::Engine::Tweening::Tween moveTween_;
    bool isShown = false;
    std::string displayedLocaleText;
};

}  // namespace Halvoran::UI::Widgets
