#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteReference.h"
#include "platform/ui/Text.h"

namespace Game {

// One player's plate on the matchmaking screen: the avatar in its normal or premium frame, the
// name and the trophies. The opponent's plate stays in its hidden state until the opponent is
// known.
class VersusUserNode : public ::Engine::Behaviour {
public:
    static constexpr const char* HiddenUserName = "?";
    // After a no-break space: the inline trophy icon.
    static constexpr const char* TrophiesSuffix = "\u00A0<sprite=2>";

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> userImage;
    ::Engine::Ref<::Engine::UI::Image> avatarFrame;
    ::Engine::Ref<::Engine::UI::Image> glowImage;
    ::Engine::Ref<::Engine::UI::Text> userNameLabel;
    ::Engine::Ref<::Engine::UI::Text> trophiesLabel;
    // Shown once the player is known.
    ::Engine::Ref<::Engine::GameObject> hiddenUserData;
    // The club badge's place, the badge and its template: no operation of the plate fills them
    // yet, so they stay plain object references.
    ::Engine::Ref<::Engine::GameObject> clubBadgeImageNode;
    ::Engine::Ref<::Engine::GameObject> clubBadge;
    ::Engine::Ref<::Engine::GameObject> clubBadgeTemplate;

    HALVORAN_FIELDS(VersusUserNode) {
        HALVORAN_FIELD(userImage);
        HALVORAN_FIELD(avatarFrame);
        HALVORAN_FIELD(glowImage);
        HALVORAN_FIELD(userNameLabel);
        HALVORAN_FIELD(trophiesLabel);
        HALVORAN_FIELD(hiddenUserData);
        HALVORAN_FIELD(clubBadgeImageNode);
        HALVORAN_FIELD(clubBadge);
        HALVORAN_FIELD(clubBadgeTemplate);
    }

    // Names come from the backend as players typed them: they are shown as plain text, so a
    // tag in a name is shown, never read as markup.
    void SetupUserData(const std::string& userName, bool preregisteredOrSubscribing, int trophies,
                       bool shouldHideUserName, bool isLocalPlayer);
    // The plate as it waits for a player.
    void Reset(bool isLocalPlayer);
    void SetupSpriteImage(const ::Engine::UI::SpriteReference& sprite);
    void SetTrophiesNodeVisible(bool value);

private:
    void SetFrame(bool premium, bool isLocalPlayer);
};

}  // namespace Game
