#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteReference.h"

namespace Game {

// Stands in a lobby page's place until the player has played enough matches, saying how many
// are still needed.
class TutorialLockedPanelView : public ::Engine::Behaviour {
public:
    static constexpr const char* UnlockTextKey = "playToUnlockPanel";

    // Template fields.
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> panelTitleText;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> completeTutorialPanelText;
    ::Engine::Ref<::Engine::UI::Image> icon;

    HALVORAN_FIELDS(TutorialLockedPanelView) {
        HALVORAN_FIELD(panelTitleText);
        HALVORAN_FIELD(completeTutorialPanelText);
        HALVORAN_FIELD(icon);
    }

    void SetActive(bool value);
    // The matches still needed.
    void SetPanelUnlockNumber(int requiredGames);
    // The key localeKey followed by the number.
    void SetPanelUnlock(const std::string& localeKey, int parameter);
    void SetPanelTitleLabel(const std::string& key);
    void SetIcon(const ::Engine::UI::SpriteReference& sprite);
};

}  // namespace Game
