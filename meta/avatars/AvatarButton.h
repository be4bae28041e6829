#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/reflection/FieldList.h"
#include "game/services/avatars/AvatarsConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "ui/widgets/buttons/CustomButton.h"

namespace Game {

class AvatarsService;

// One picture of the avatar picker: tapping it makes it the player's avatar and closes the
// picker. The chosen one wears the selected mark in place of its frame.
class AvatarButton : public Halvoran::UI::Buttons::CustomButton {
public:
    // What the button reaches; the picker hands it over before SetAvatar.
    struct Choice {
        std::function<std::shared_ptr<AvatarsService>()> avatars;
        // Closes the picker (a back request).
        std::function<void()> requestBack;
    };

    using CustomButton::CustomButton;

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> avatarImage;
    ::Engine::Ref<::Engine::UI::Image> frameImage;
    ::Engine::Ref<::Engine::GameObject> selectedMark;

    void SetChoice(Choice choice) { choice_ = std::move(choice); }
    // Shows the entry's picture, and the mark when it is the chosen avatar.
    void SetAvatar(const AvatarItem& item);
    // The entry becomes the player's avatar, then the picker closes.
    void ChooseAvatar();
    // Forgets the picture and destroys the button.
    void UnloadAvatar();

    const std::optional<AvatarItem>& Avatar() const { return avatar_; }
    bool IsSelected() const { return selectedMark && selectedMark->ActiveSelf(); }

    void OnClick() override;

    HALVORAN_FIELDS(AvatarButton) {
        HALVORAN_FIELD(avatarImage);
        HALVORAN_FIELD(frameImage);
        HALVORAN_FIELD(selectedMark);
    }

private:
    Choice choice_;
    std::optional<AvatarItem> avatar_;
};

}  // namespace Game
