#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Slider.h"
#include "game/ui/BaseWindowView.h"
#include "game/ui/UIExtensionService.h"

namespace Game {

// The game's loading screen: the loader's progress and step, a rotating tip, and once the
// backend knows the player, the game's version and the player's id.
class LoadingWindowView : public BaseWindowView {
public:
    // The version label reads this followed by the application's version.
    static constexpr const char* GameVersionPrefix = "GP ";

    // Template fields.
    ::Engine::Ref<::Engine::UI::Slider> progressSlider;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> progressLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> tipLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> gameInfoLabel;
    // Its key comes with the template; the player's id is its parameter 0.
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> playerIdLabel;
    // Seconds between tips; 0 or less keeps the first tip.
    float tipUpdateTime = 2.5F;

    // Given by its window before it initializes the view; none: no tips.
    std::shared_ptr<UIExtensionService> uiExtensionService;
    // The tips not yet shown in this round; every tip shows once before any repeats.
    std::vector<std::string> availableTips;
    float currentTipTime = 0.0F;

    // Hides the slider until the first progress and switches the version and player-id labels
    // off until the backend knows the player.
    void Initialize() override;
    void Deinitialize() override;
    // One progress report of the loader: value 0 to 1, the step's description key, and the
    // step's number and the step count as text.
    void UpdateView(float value, const std::string& localeKey, const std::string& param1, const std::string& param2);
    // Advances the tip clock by one frame and changes the tip once it has run past
    // tipUpdateTime.
    void TryUpdatingTip();
    // A tip not yet shown in this round; nothing when the configuration lists no tips.
    void UpdateRandomTip();
    // Both write their label once per window lifetime.
    void UpdateGameVersion();
    void UpdatePlayerID(const std::string& playerID);
    void ResetTipTimer();
    // A fresh tip and a fresh tip clock on every show.
    void OnWillShow();

    HALVORAN_FIELDS(LoadingWindowView) {
        HALVORAN_FIELD(progressSlider);
        HALVORAN_FIELD(progressLabel);
        HALVORAN_FIELD(tipLabel);
        HALVORAN_FIELD(gameInfoLabel);
        HALVORAN_FIELD(playerIdLabel);
        HALVORAN_FIELD(tipUpdateTime);
    }
};

}  // namespace Game
