#include "meta/badges/ClubBadge.h"

#include <charconv>
#include <cstring>
#include <random>
#include <system_error>

#include "base/text/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/RectTransform.h"

namespace Game {

namespace {

std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

void SetShown(const ::Engine::Ref<::Engine::UI::Image>& image, bool shown) {
    if (image) image->GetGameObject().SetActive(shown);
}

// The sprite of an id, or none when the list has no such entry.
const ::Engine::UI::SpriteReference* SpriteAt(const std::vector<::Engine::UI::SpriteReference>& sprites, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= sprites.size()) return nullptr;
    return &sprites[static_cast<std::size_t>(id)];
}

}  // namespace

int ClubBadge::ParseField(const std::string& field) {
    int value = 0;
    const char* begin = field.data();
    const char* end = begin + field.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || field.empty()) return 0;
    return value;
}

void ClubBadge::SetBadge(const std::string& badgeVal) {
    if (badgeVal.empty()) {
        SetNoClubBadge();
        return;
    }
    SetShown(noClubImage, false);
    SetShown(backgroundImage, true);
    SetShown(iconImage, true);
    badgeString = badgeVal;
    auto fields = SplitFields(badgeVal);
    if (fields.size() < 4) {
        badgeString = DefaultBadge;
        fields = SplitFields(badgeString);
    }
    const int backgroundCount = static_cast<int>(badgeBackgroundSprites.size());
    const int iconCount = static_cast<int>(badgeIconsSprites.size());
    backgroundTypeId = ParseField(fields[0]);
    if (backgroundTypeId < 0 || backgroundTypeId >= backgroundCount) backgroundTypeId = 0;
    iconTypeId = ParseField(fields[1]);
    if (iconTypeId < NoIcon) iconTypeId = NoIcon;
    if (iconTypeId >= iconCount) iconTypeId = 0;
    textBadge = fields[2];
    textPosition = ParseField(fields[3]);
    if (textPosition < 0 || textPosition >= 2) textPosition = 0;
    UpdateImage();
}

void ClubBadge::SetNoClubBadge() {
    SetShown(noClubImage, true);
    SetShown(backgroundImage, false);
    SetShown(iconImage, false);
}

std::string ClubBadge::GetBadge() {
    badgeString = Halvoran::Text::Format(BadgeFormat, {backgroundTypeId, iconTypeId, textBadge, textPosition});
    return badgeString;
}

void ClubBadge::SetBackgroundTypeId(int value) {
    const int count = static_cast<int>(badgeBackgroundSprites.size());
    if (value < 0) value = count - 1;
    if (value >= count || value < 0) value = 0;
    backgroundTypeId = value;
    UpdateImage();
}

void ClubBadge::SetIconTypeId(int value) {
    const int count = static_cast<int>(badgeIconsSprites.size());
    if (value < NoIcon) value = count - 1;
    if (value >= count) value = NoIcon;
    iconTypeId = value;
    UpdateImage();
}

void ClubBadge::SetBadgeText(const std::string& value) {
    textBadge = value;
    UpdateImage();
}

void ClubBadge::SetBadgeTextPosition(int value) {
    textPosition = value;
    UpdateImage();
}

void ClubBadge::Place(::Engine::UI::Graphic* graphic, float y, float scale) {
    if (!graphic) return;
    if (auto* rect = graphic->GetRectTransform()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        rect->SetLocalScale({scale, scale, scale});
    }
}

void ClubBadge::UpdateImage() {
    if (backgroundImage) {
        const auto* sprite = SpriteAt(badgeBackgroundSprites, backgroundTypeId);
        backgroundImage->SetSprite(sprite ? *sprite : ::Engine::UI::SpriteReference{});
        backgroundImage->SetEnabled(sprite != nullptr);
    }
    const auto* icon = iconTypeId == NoIcon ? nullptr : SpriteAt(badgeIconsSprites, iconTypeId);
    if (iconImage) {
        iconImage->GetGameObject().SetActive(icon != nullptr);
        iconImage->SetSprite(icon ? *icon : ::Engine::UI::SpriteReference{});
    }
    const bool hasText = !textBadge.empty();
    if (textLabel) {
        textLabel->SetText(textBadge);
        textLabel->GetGameObject().SetActive(hasText);
    }
    ::Engine::UI::Graphic* text = textLabel ? textLabel.Get() : nullptr;
    ::Engine::UI::Graphic* iconGraphic = iconImage ? iconImage.Get() : nullptr;
    if (!hasText) {
        Place(iconGraphic, positionMiddleValue, 1.0F);
    } else if (icon) {
        const bool above = textPosition == TextAbove;
        Place(text, above ? positionTopValue : positionBotValue, scaleValue);
        Place(iconGraphic, above ? positionBotValue : positionTopValue, scaleValue);
    } else {
        Place(text, positionMiddleValue, 1.0F);
    }
}

std::string ClubBadge::RandomBadge(std::optional<std::uint32_t> textSeed) const {
    const int background = ::Engine::Random::Range(0, static_cast<int>(badgeBackgroundSprites.size()));
    const int icon = ::Engine::Random::Range(NoIcon, static_cast<int>(badgeIconsSprites.size()));
    std::string text;
    int position = 0;
    if (::Engine::Random::Range(0, 2) == 1) {
        const int length = ::Engine::Random::Range(1, 3);
        std::mt19937 characters(textSeed ? *textSeed : std::random_device{}());
        std::uniform_int_distribution<std::size_t> pick(0, std::strlen(RandomCharacters) - 1);
        for (int i = 0; i < length; ++i) text.push_back(RandomCharacters[pick(characters)]);
        position = icon != NoIcon ? ::Engine::Random::Range(1, 3) : 0;
    }
    return Halvoran::Text::Format(BadgeFormat, {background, icon, text, position});
}

}  // namespace Game
