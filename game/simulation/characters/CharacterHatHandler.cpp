/*
 * Switches a character's hair parts and the hat's two models on or off to suit one hat and body
 * type.
 */
#include "game/simulation/characters/CharacterHatHandler.h"

namespace Game {

void CharacterHatHandler::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<CharacterHatHandler>& fields) {
    HALVORAN_FIELD(maleHatModel);
    HALVORAN_FIELD(femaleHatModel);
    HALVORAN_FIELD(disableBangsHair);
    HALVORAN_FIELD(disablePonytailHair);
    HALVORAN_FIELD(disableBunHair);
}

void CharacterHatHandler::Connect(const CharacterAttachmentsHolder& attachments, bool isMaleCharacter) {
    const auto showHair = [](const BoneRef& hair, bool disabled) {
        // The flag is inverted: a part marked disabled is switched off, and an unmarked one is
        // switched on even if an earlier hat had hidden it.
        if (hair) hair->GetGameObject().SetActive(!disabled);
    };
    showHair(attachments.bangsHair, disableBangsHair);
    showHair(attachments.ponytailHair, disablePonytailHair);
    showHair(attachments.bunHair, disableBunHair);
    if (maleHatModel) maleHatModel->SetActive(isMaleCharacter);
    if (femaleHatModel) femaleHatModel->SetActive(!isMaleCharacter);
}

}  // namespace Game
