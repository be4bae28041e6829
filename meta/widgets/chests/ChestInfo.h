#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/chests/IChestsService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LayoutGroup.h"

namespace Game {

// The bubble over a chest that tells what it holds at an arena: the range of coins, the number
// of cards and how many rare and epic cards it guarantees. It pops up over the chest and closes
// on the next released tap.
class ChestInfo : public ::Engine::Behaviour {
public:
    struct Environment {
        std::function<std::shared_ptr<const Halvoran::GameBackend::IChestsService>()> chests;
        std::function<std::shared_ptr<const Halvoran::GameBackend::IMatchmakingService>()> matchmaking;
    };
    // Core's services; for the registration's factory.
    static Environment CoreEnvironment();

    static constexpr float PopScale = 0.95F;
    static constexpr float PopDuration = 0.2F;
    static constexpr float PopOvershoot = 8.0F;
    static constexpr const char* RangeFormat = "{0}-{1}";

    explicit ChestInfo(Environment environment) : environment_(std::move(environment)) {}
    // A template makes the widget over Core's services; a place that shows it over others (a
    // gallery, a test) hands them over before the first use.
    void SetEnvironment(Environment environment) { environment_ = std::move(environment); }

    // Template fields.
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> softCurrencyLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> cardsLabel;
    ::Engine::Ref<::Engine::GameObject> containsAtLeastPanel;
    ::Engine::Ref<::Engine::GameObject> rareCardsPanel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> rareCardsLabel;
    ::Engine::Ref<::Engine::GameObject> epicCardsPanel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> epicCardsLabel;
    ::Engine::Ref<::Engine::GameObject> legendaryCardsPanel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> legendaryCardsLabel;
    bool showOnlyCommons = false;
    ::Engine::Ref<::Engine::GameObject> onlyCommonsLabel;
    // The bubble's root: a released tap hides it.
    ::Engine::Ref<::Engine::Transform> AnimationTransform;
    ::Engine::Ref<::Engine::UI::VerticalLayoutGroup> layout;

    HALVORAN_FIELDS(ChestInfo) {
        HALVORAN_FIELD(softCurrencyLabel);
        HALVORAN_FIELD(cardsLabel);
        HALVORAN_FIELD(containsAtLeastPanel);
        HALVORAN_FIELD(rareCardsPanel);
        HALVORAN_FIELD(rareCardsLabel);
        HALVORAN_FIELD(epicCardsPanel);
        HALVORAN_FIELD(epicCardsLabel);
        HALVORAN_FIELD(legendaryCardsPanel);
        HALVORAN_FIELD(legendaryCardsLabel);
        HALVORAN_FIELD(showOnlyCommons);
        HALVORAN_FIELD(onlyCommonsLabel);
        HALVORAN_FIELD(AnimationTransform);
        HALVORAN_FIELD(layout);
    }

    // Moves the bubble to the world position first.
    void Show(const Halvoran::GameBackend::ChestData& chest, const glm::vec3& position);
    // At the player's current arena.
    void Show(const Halvoran::GameBackend::ChestData& chest);
    // Nothing while the same chest at the same arena is open. A chest the configuration does
    // not know keeps the bubble closed.
    void Show(const Halvoran::GameBackend::ChestData& chest, int arenaNumber);
    // Fills the bubble without showing it. The chest's definition at level arena + 1, else its
    // first definition. A chest of reward draws shows its coins and its number of draws and no
    // guaranteed cards. False, with an error logged, for a chest the configuration does not hold.
    bool SetData(const std::string& chestName, int arenaNumber);
    // Pops the bubble up.
    void Show();

    // The chest shown, none while closed.
    const std::optional<std::string>& lastDisplayedChest() const { return lastDisplayedChest_; }
    int lastDisplayedChestArena() const { return lastDisplayedChestArena_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Forget();
    void ShowRarities(float rare, float epic);
    // So the bubble fits the lines shown.
    void RebuildLayout();

    Environment environment_;
    std::optional<std::string> lastDisplayedChest_;
    int lastDisplayedChestArena_ = -1;
    // The release of the tap that opened the bubble closes nothing: a bubble opened in the frame
    // of a release, or while a finger was down, waits for the next release.
    std::int64_t openedFrame_ = -1;
    bool openedWhileHeld_ = false;
    ::Engine::Tweening::Tween pop_;
};

}  // namespace Game
