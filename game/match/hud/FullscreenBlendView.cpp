/*
 * Controls a shared blend at two separate levels, the alpha of the whole group and the alpha of
 * the overlay image, together with a localized notice. The callers set these levels independently;
 * OnInterrupt takes over the notice and the group's alpha for a short flash. Audio and haptics are
 * injected and add to the flash only when present.
 */
#include "game/match/hud/FullscreenBlendView.h"

#include "framework/facade/audio/IAudioService.h"
#include "game/framework/injection/DIInject.h"
#include "game/match/hud/GroupFade.h"
#include "game/services/HapticsControllerService.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/tween/Tween.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

void FullscreenBlendView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<FullscreenBlendView>& fields) {
    HALVORAN_FIELD(overlay);
    HALVORAN_FIELD(infoObject);
    HALVORAN_FIELD(textLabel);
    HALVORAN_FIELD(audio).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(haptics).NonPublic().Mark<Dalvo::DIInject>();
}

void FullscreenBlendView::SetActive(bool active, bool blockInput) {
    GetGameObject().SetActive(active);
    // Input blocking rests on the overlay image alone, so the blend can be visible and still let
    // touches through.
    if (overlay) overlay->SetRaycastTarget(blockInput);
}

void FullscreenBlendView::SetGroupAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void FullscreenBlendView::SetAlpha(float alpha) {
    if (!overlay) return;
    // Changes the alpha in a copy of the colour, so the overlay keeps its tint.
    auto color = overlay->Color();
    color.a = alpha;
    overlay->SetColor(color);
}

void FullscreenBlendView::SetInfo(bool active, const std::string& text) {
    if (infoObject) infoObject->SetActive(active);
    if (textLabel) textLabel->Text().SetLocalizedStringKey(text);
}

void FullscreenBlendView::OnInterrupt() {
    SetInfo(true, "rivalTurn");
    if (canvasGroup) {
        // A fade still running from an earlier touch would go on lowering the alpha against the
        // new one. Ending it first lets each touch restart at full alpha and fade over the whole
        // InterruptFadeTime.
        Tweening::KillByTarget(*canvasGroup);
        canvasGroup->SetAlpha(1.0F);
        FadeGroup(canvasGroup, 0.0F, InterruptFadeTime);
    }
    if (haptics) haptics->PlayHapticPreset(HapticsControllerService::HapticPreset::RigidImpact);
    if (audio) audio->Play(IncorrectInputSound);
}

std::string FullscreenBlendView::InfoKey() const {
    // SetInfo writes the key even when it hides the notice, so the active state is checked here to
    // keep a hidden notice's key from being returned.
    if (!infoObject || !infoObject->ActiveSelf() || !textLabel || !textLabel->Text().localizedEntry) return {};
    return textLabel->Text().localizedEntry->LocaleKey();
}

}  // namespace Game
