#include "meta/avatars/AvatarButton.h"

#include "game/services/avatars/AvatarsService.h"
#include "platform/engine/Object.h"

namespace Game {

void AvatarButton::SetAvatar(const AvatarItem& item) {
    avatar_ = item;
    const auto avatars = choice_.avatars ? choice_.avatars() : nullptr;
    if (avatarImage) avatarImage->SetSprite(item.GetSprite());
    const bool selected = avatars && avatars->ChosenAvatarID() == item.ID;
    if (selectedMark) selectedMark->SetActive(selected);
    if (frameImage) frameImage->GetGameObject().SetActive(!selected);
}

void AvatarButton::ChooseAvatar() {
    if (!avatar_) return;
    if (const auto avatars = choice_.avatars ? choice_.avatars() : nullptr) avatars->SetAvatar(avatar_->ID);
    if (choice_.requestBack) choice_.requestBack();
}

void AvatarButton::UnloadAvatar() {
    if (avatarImage) avatarImage->SetSprite({});
    avatar_.reset();
    ::Engine::Object::Destroy(&GetGameObject());
}

void AvatarButton::OnClick() {
    CustomButton::OnClick();
    ChooseAvatar();
}

}  // namespace Game
