#include "meta/avatars/AvatarSelectionWindowView.h"

#include <string>

#include "framework/logging/Log.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Game {

void AvatarSelectionWindowView::CreateButtons(const std::vector<AvatarItem>& avatars, const AvatarButton::Choice& choice) {
    // A show that comes before the last hide finished starts from an empty list.
    UnloadButtons();
    const auto loaded = ::Engine::Templates::Load(buttonTemplate);
    if (!loaded) {
        Halvoran::Log::Error("AvatarSelectionWindowView: no avatar button: " + loaded.error);
        return;
    }
    for (const auto& item : avatars) {
        const auto copy = ::Engine::Templates::Instantiate(*loaded.value, buttonsParent ? buttonsParent.Get() : nullptr);
        if (!copy) continue;
        copy->SetName(ButtonNamePrefix + std::to_string(item.ID));
        const auto button = copy->GetComponent<AvatarButton>();
        if (!button) continue;
        if (scrollView) scrollView->RegisterBeginScrollHandler(*button);
        button->SetChoice(choice);
        button->SetAvatar(item);
        buttons_.push_back(button);
    }
}

void AvatarSelectionWindowView::LayoutButtons() {
    if (const auto rect = buttonsParent ? buttonsParent->GetGameObject().GetComponent<::Engine::UI::RectTransform>() : nullptr)
        ::Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void AvatarSelectionWindowView::UnloadButtons() {
    for (const auto& button : buttons_)
        if (button) button->UnloadAvatar();
    buttons_.clear();
}

}  // namespace Game
