/*
 * Switches a player plate between its waiting state and a filled one. SetupUserData and Reset both
 * end in SetFrame, which colours the frame and glow, while the avatar picture and the visibility
 * of the trophies are set by separate calls that neither of them makes.
 */
#include "game/match/matchmaking/VersusUserNode.h"

#include "ui/utils/NumbersUtility.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

using Halvoran::UI::Widgets::SpritesProvider;

void VersusUserNode::SetupUserData(const std::string& userName, bool preregisteredOrSubscribing, int trophies,
                                   bool shouldHideUserName, bool isLocalPlayer) {
    if (userNameLabel) {
        userNameLabel->SetSupportRichText(false);
        // An empty name is shown as "?" too, even when hiding was not asked for.
        userNameLabel->SetText(shouldHideUserName || userName.empty() ? HiddenUserName : userName);
    }
    if (trophiesLabel)
        trophiesLabel->SetText(Halvoran::UI::Utils::NumbersUtility::GetFormattedNumber(trophies, true) + TrophiesSuffix);
    if (hiddenUserData) hiddenUserData->SetActive(true);
    SetFrame(preregisteredOrSubscribing, isLocalPlayer);
}

void VersusUserNode::Reset(bool isLocalPlayer) {
    // Name and trophy texts are not cleared here; SetupUserData overwrites them before it shows
    // the object again.
    if (hiddenUserData) hiddenUserData->SetActive(false);
    SetFrame(false, isLocalPlayer);
}

void VersusUserNode::SetFrame(bool premium, bool isLocalPlayer) {
    const auto provider = SpritesProvider::Instance();
    if (!provider) return;
    // Premium outranks the side: a premium opponent gets the premium colour, not the opponent's.
    const char* frameColor = premium         ? SpritesProvider::PREMIUM_FRAME_COLOR
                             : isLocalPlayer ? SpritesProvider::FRAME_COLOR
                                             : SpritesProvider::OPPONENT_FRAME_COLOR;
    if (avatarFrame) {
        avatarFrame->SetSprite(
            provider->GetPremiumSprite(premium ? SpritesProvider::FRAME_ICON_PREMIUM : SpritesProvider::FRAME_ICON));
        avatarFrame->SetColor(provider->GetPremiumColor(frameColor));
    }
    // A premium glow has a gold of its own; otherwise it repeats the frame's colour.
    if (glowImage)
        glowImage->SetColor(provider->GetPremiumColor(premium ? SpritesProvider::PREMIUM_FRAME_COLOR_GOLD : frameColor));
}

void VersusUserNode::SetupSpriteImage(const ::Engine::UI::SpriteReference& sprite) {
    if (userImage) userImage->SetSprite(sprite);
}

void VersusUserNode::SetTrophiesNodeVisible(bool value) {
    if (trophiesLabel) trophiesLabel->GetGameObject().SetActive(value);
}

}  // namespace Game
