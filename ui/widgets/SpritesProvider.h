#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/ui/SpriteReference.h"
#include "ui/widgets/SpritesHolderSO.h"

namespace Halvoran::UI::Widgets {

// The one place screens take their pictures, named colours and inline text snippets from. The
// catalogues are built-in resources, each read the first time something asks for one of its
// entries and kept until a clean-up releases it. A missing catalogue or entry never throws: the
// caller gets no picture (or magenta, or an empty text) and the engine's log names what is
// missing. The provider lives on one scene object that outlives scene changes ("SpritesProvider/
// SpritesProvider"); callers reach it through Instance(). Main thread only.
class SpritesProvider final : public ::Engine::Behaviour {
public:
    static constexpr const char* CommonSpritesHolderPath = "SpritesProvider/CommonSpritesSO";
    static constexpr const char* PremiumSpritesHolderPath = "SpritesProvider/PremiumSpritesSO";
    static constexpr const char* RarityPartSpritesHolderPath = "SpritesProvider/RarityPartSpritesSO";
    static constexpr const char* ComponentsIconsHolderPath = "SpritesProvider/ComponentsIconsSO";
    static constexpr const char* ConsumableIconsHolderPath = "SpritesProvider/ConsumableIconsSO";
    static constexpr const char* ChestIconsHolderPath = "SpritesProvider/ChestIconsSO";
    static constexpr const char* CustomOfferHolderPath = "SpritesProvider/CustomOfferSO";
    static constexpr const char* CurrencyPacksSpritesHolderPath = "SpritesProvider/CurrencyPacksSpritesSO";
    static constexpr const char* UpsellingSpritesHolderPath = "SpritesProvider/UpsellingSpritesSO";
    static constexpr const char* TierImagesHolderPath = "SpritesProvider/TierImagesSO";
    static constexpr const char* TierAdditionalImagesHolderPath = "SpritesProvider/TierAdditionalImagesSO";
    static constexpr const char* CharactersImagesHolderPath = "SpritesProvider/CharactersSpritesSO";
    static constexpr const char* SkillshotSpritesHolderPath = "SpritesProvider/SkillshotSpritesSO";
    static constexpr const char* SpecialEventIconsHolderPath = "SpritesProvider/SpecialEventIconsSO";
    static constexpr const char* SpecialOfferIconsPath = "SpritesProvider/SpecialOfferIconsSO";

    // The player-frame entries of the premium catalogue; "Nornal" is how the content spells it.
    static constexpr const char* FRAME_COLOR = "Avatar_Frame_Color_Normal";
    static constexpr const char* PREMIUM_FRAME_COLOR = "Avatar_Frame_Color_Premium";
    static constexpr const char* PREMIUM_FRAME_COLOR_GOLD = "Avatar_Frame_Color_Premium_Gold";
    static constexpr const char* OPPONENT_FRAME_COLOR = "Opponent_Avatar_Color_Frame_premium";
    static constexpr const char* FRAME_ICON = "Avatar_Frame_Nornal";
    static constexpr const char* FRAME_ICON_PREMIUM = "Avatar_Frame_Premium";
    static constexpr const char* CLUB_FRAME_ICON = "Club_Frame_Nornal";
    static constexpr const char* CLUB_FRAME_ICON_PREMIUM = "Club_Frame_Premium";
    static constexpr const char* NICKNAME_FRAME_ICON = "Nickname_Frame_Normal";
    static constexpr const char* NICKNAME_FRAME_ICON_PREMIUM = "Nickname_Frame_Premium";

    // Shared materials other screens read, set in the provider's template by material name
    // (Engine::NamedMaterials): greyed-out pictures (the second for masked images), two text
    // styles and a cheap interface material.
    ::Engine::Ref<::Engine::Material> GrayscaleMaterial;
    ::Engine::Ref<::Engine::Material> GrayscaleMaskableMaterial;
    ::Engine::Ref<::Engine::Material> LegendaryFontMaterial;
    ::Engine::Ref<::Engine::Material> GoldFontMaterial;
    ::Engine::Ref<::Engine::Material> FastUiMaterial;

    SpritesProvider() = default;

    // The provider in use. When none is set, the scenes are searched for one and the one
    // found is initialized; still none when no scene holds a provider.
    static ::Engine::Ref<SpritesProvider> Instance();

    // Makes this provider the instance and keeps its object across scene loads.
    void Initialize();

    // Whether the catalogue at the resource path is (now) loaded. A catalogue that is missing or
    // unreadable is not remembered, so the next request reads again.
    bool CacheHolderIfNeeded(std::string_view resourcePath);
    // Releases every catalogue when clearAll is set, otherwise those marked
    // cleanWhileSwitchingState.
    void CleanCachedHolders(bool clearAll);
    // The catalogues loaded, by resource path, in the order they were loaded.
    const OrderedMap<std::string, std::shared_ptr<SpritesHolderSO>>& CachedHolders() const { return cachedHolders_; }

    ::Engine::UI::SpriteReference GetSprite(std::string_view resourcePath, std::string_view spriteId);
    ::Engine::UI::SpriteReference GetSprite(std::string_view resourcePath, int spriteIndex);
    ::Engine::Color GetColor(std::string_view resourcePath, std::string_view colorId);
    ::Engine::Color GetColor(std::string_view resourcePath, int colorIndex);
    std::string GetString(std::string_view resourcePath, std::string_view key);

    ::Engine::UI::SpriteReference GetCommonSpritesSprite(std::string_view spriteName);
    std::string GetInlineIconString(std::string_view iconKey);
    // "heavy_ball", "fast_ball" and "accurate_ball" have icons; any other type has none and is
    // not looked up. Through the instance.
    static ::Engine::UI::SpriteReference GetBallIcon(std::string_view componentDataType);
    // The label background of "common", "rare", "epic" or "legendary"; any other rarity gets the
    // common one. Through the instance.
    static ::Engine::UI::SpriteReference GerRarityLabelBg(std::string_view componentRarity);
    ::Engine::UI::SpriteReference GetPremiumSprite(std::string_view spriteName);
    ::Engine::Color GetPremiumColor(std::string_view colorName);
    ::Engine::UI::SpriteReference GetRarityPartSprite(std::string_view spriteName);
    ::Engine::Color GetRarityPartColor(std::string_view colorName);
    // "rare", "epic" and "legendary" are "rarity_1" to "rarity_3"; anything else "rarity_0".
    ::Engine::Color GetRarityColor(std::string_view rarity);
    // The name lower-cased; a premium or preregistered player sees the "_premium" picture of a
    // vortex item.
    ::Engine::UI::SpriteReference GetComponentIconSprite(std::string_view iconName, bool preregisteredOrPremiumUser);
    ::Engine::UI::SpriteReference GetSetIconSprite(std::string_view spriteName);
    ::Engine::UI::SpriteReference GetConsumableIconSprite(std::string_view consumableName);
    ::Engine::UI::SpriteReference GetPerkIconSprite(std::string_view perkName);
    ::Engine::UI::SpriteReference GetChestIconSprite(std::string_view chestName);
    ::Engine::UI::SpriteReference GetCustomOfferSprite(std::string_view assetName);
    ::Engine::UI::SpriteReference GetCurrencyPacksSprite(std::string_view packName);
    ::Engine::UI::SpriteReference GetUpsellingSprite(std::string_view upsellingName);
    ::Engine::UI::SpriteReference GetSpecialOfferIconSprite(std::string_view iconOfferId);
    ::Engine::UI::SpriteReference GetSpecialEventIconSprite(std::string_view componentName);
    ::Engine::UI::SpriteReference GetTierImages(int leagueIndex);
    ::Engine::UI::SpriteReference GetTierAdditionalImages(std::string_view spriteName);
    ::Engine::UI::SpriteReference GetCharactersSprite(std::string_view spriteName);
    ::Engine::Color GetCharactersColor(std::string_view colorName);
    ::Engine::UI::SpriteReference GetSkillshotSprite(std::string_view iconName);
    ::Engine::Color GetSkillshotColor(std::string_view colorName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const SpritesHolderSO* Holder(std::string_view resourcePath);

    OrderedMap<std::string, std::shared_ptr<SpritesHolderSO>> cachedHolders_;
};

}  // namespace Halvoran::UI::Widgets
