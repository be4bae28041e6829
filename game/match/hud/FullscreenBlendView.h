#pragma once

#include <memory>
#include <string>

#include "framework/reflection/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "game/ui/BaseWindowViewPart.h"

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Halvoran::Localization {
class LocalizedUiText;
}  // namespace Halvoran::Localization

namespace Game {

class HapticsControllerService;

// The full-screen blend over the lane: shared by the opponent's turn and the last seconds of the
// possession timer, each of which sets its alpha and whether it catches touches.
class FullscreenBlendView : public BaseWindowViewPart {
public:
    static constexpr const char* IncorrectInputSound = "incorrect_input";
    static constexpr float InterruptFadeTime = 1.0F;

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> overlay;
    ::Engine::Ref<::Engine::GameObject> infoObject;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> textLabel;

    // From the match context at StartGame; either may be absent.
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    std::shared_ptr<HapticsControllerService> haptics;

    HALVORAN_FIELDS(FullscreenBlendView);

    void SetActive(bool active, bool blockInput);
    // The part's UI group.
    void SetGroupAlpha(float alpha);
    // The overlay image alone.
    void SetAlpha(float alpha);
    // The info object and its text, a localization key.
    void SetInfo(bool active, const std::string& text);
    // A touch on the blocking blend during the opponent's turn: the notice flashes and fades.
    void OnInterrupt();
    // The key the info shows, empty while it is hidden.
    std::string InfoKey() const;
};

}  // namespace Game
