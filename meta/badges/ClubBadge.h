#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteReference.h"
#include "platform/ui/Text.h"

namespace Game {

// A player club's badge: a background shape, an optional icon and an optional text of up to two
// characters above or below the icon. It reads and writes the badge as the text
// "background;icon;text;position"; the sprites come with the template.
class ClubBadge : public ::Engine::Behaviour {
public:
    static constexpr const char* DefaultBadge = "0;1;;0";
    static constexpr const char* BadgeFormat = "{0};{1};{2};{3}";
    static constexpr const char* RandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The icon id of a badge without an icon.
    static constexpr int NoIcon = -1;
    // The text position that puts the text above the icon; any other value puts it below.
    static constexpr int TextAbove = 1;

    // Template fields.
    std::vector<::Engine::UI::SpriteReference> badgeIconsSprites;
    std::vector<::Engine::UI::SpriteReference> badgeBackgroundSprites;
    float positionMiddleValue = 0.0F;
    float positionTopValue = 0.0F;
    float positionBotValue = 0.0F;
    // Icon and text share the badge at this scale when both are shown.
    float scaleValue = 0.6F;
    ::Engine::Ref<::Engine::UI::Text> textLabel;
    ::Engine::Ref<::Engine::UI::Image> backgroundImage;
    ::Engine::Ref<::Engine::UI::Image> iconImage;
    ::Engine::Ref<::Engine::UI::Image> noClubImage;

    // The badge shown.
    std::string badgeString = DefaultBadge;
    int backgroundTypeId = 0;
    int iconTypeId = 1;
    std::string textBadge;
    int textPosition = 0;

    HALVORAN_FIELDS(ClubBadge) {
        HALVORAN_FIELD(badgeIconsSprites);
        HALVORAN_FIELD(badgeBackgroundSprites);
        HALVORAN_FIELD(positionMiddleValue);
        HALVORAN_FIELD(positionTopValue);
        HALVORAN_FIELD(positionBotValue);
        HALVORAN_FIELD(scaleValue);
        HALVORAN_FIELD(textLabel);
        HALVORAN_FIELD(backgroundImage);
        HALVORAN_FIELD(iconImage);
        HALVORAN_FIELD(noClubImage);
        HALVORAN_FIELD(badgeString);
        HALVORAN_FIELD(backgroundTypeId);
        HALVORAN_FIELD(iconTypeId);
        HALVORAN_FIELD(textBadge);
        HALVORAN_FIELD(textPosition);
    }

    // An empty text shows the no-club image. A text of fewer than four fields is the default
    // badge. Badge texts come from other players' clubs, so a field that is not a whole number,
    // or a negative background or position, reads as 0, an icon below "no icon" as no icon, and
    // an id without a sprite draws nothing in its place.
    void SetBadge(const std::string& badgeVal);
    void SetNoClubBadge();
    // The text of the current fields, also kept as badgeString.
    std::string GetBadge();

    int GetBackgroundTypeId() const { return backgroundTypeId; }
    // Steps wrap in both directions.
    void SetBackgroundTypeId(int value);
    int GetIconTypeId() const { return iconTypeId; }
    // Steps wrap through "no icon": forward from the last icon, then icon 0.
    void SetIconTypeId(int value);
    const std::string& GetBadgeText() const { return textBadge; }
    void SetBadgeText(const std::string& value);
    int GetBadgeTextPosition() const { return textPosition; }
    void SetBadgeTextPosition(int value);

    void UpdateImage();

    // A random badge text; the widget does not change. Background, icon, whether there is a text,
    // its length and position come from the engine's random source; the characters from a
    // generator of their own, seeded with textSeed when given, else freshly.
    std::string RandomBadge(std::optional<std::uint32_t> textSeed = std::nullopt) const;

    // A badge field as the badge reads it: a whole number, else 0.
    static int ParseField(const std::string& field);

private:
    static void Place(::Engine::UI::Graphic* graphic, float y, float scale);
};

}  // namespace Game
