#include "meta/avatars/AvatarSelectionWindow.h"

#include "game/services/avatars/AvatarsService.h"
#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

void AvatarSelectionWindow::OnCloseButton() { RequestBack(); }

void AvatarSelectionWindow::RequestBack() const {
    if (environment_.windows.requestBack) environment_.windows.requestBack();
}

void AvatarSelectionWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    closeClick_ = SubscribeNamedButton(GetGameObject(), CloseButtonName, [this] { OnCloseButton(); });
}

void AvatarSelectionWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.UnloadButtons();
    view.Deinitialize();
    closeClick_.Reset();
}

void AvatarSelectionWindow::OnWillShow() {
    BaseModalWindow::OnWillShow();
    const auto avatars = environment_.avatars ? environment_.avatars() : nullptr;
    view.CreateButtons(avatars ? avatars->GetAllAvatars() : std::vector<AvatarItem>{},
                       {environment_.avatars, [this] { RequestBack(); }});
    layoutPending_ = true;
}

void AvatarSelectionWindow::Update() {
    BaseModalWindow::Update();
    if (!layoutPending_) return;
    layoutPending_ = false;
    view.LayoutButtons();
}

void AvatarSelectionWindow::OnHidden() {
    BaseModalWindow::OnHidden();
    view.UnloadButtons();
}

}  // namespace Game
