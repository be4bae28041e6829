#pragma once

#include "framework/reflection/FieldList.h"
#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Game {

// The hat model's part: a rigid hat on the head, in a male and a female cut, which hides the
// hair parts it would cut through.
class CharacterHatHandler : public ::Engine::Behaviour {
public:
    // Either may be missing: a hat of one cut fits both.
    ::Engine::Ref<::Engine::GameObject> maleHatModel;
    ::Engine::Ref<::Engine::GameObject> femaleHatModel;
    bool disableBangsHair = false;
    bool disablePonytailHair = false;
    bool disableBunHair = false;

    HALVORAN_FIELDS(CharacterHatHandler);

    // Sets every hair part the character has, shown or hidden, so a hat put on after another
    // brings back what the first one hid; there is no disconnect.
    void Connect(const CharacterAttachmentsHolder& attachments, bool isMaleCharacter);
};

}  // namespace Game
