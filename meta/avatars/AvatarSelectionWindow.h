#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "base/Event.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/GameWindowEnvironment.h"
#include "meta/avatars/AvatarSelectionWindowView.h"

namespace Game {

class AvatarsService;

// The modal picker of the player's avatar, opened from the profile. Its buttons are made each
// time it is about to show, so the mark follows the current choice, and go once it is hidden.
class AvatarSelectionWindow : public BaseModalWindow<AvatarSelectionWindowView> {
public:
    static constexpr const char* CloseButtonName = "CloseButton";

    struct Environment {
        GameWindowEnvironment windows;
        std::function<std::shared_ptr<AvatarsService>()> avatars;
    };

    explicit AvatarSelectionWindow(Environment environment) : environment_(std::move(environment)) {}

    // A back request, which closes the picker.
    void OnCloseButton();

protected:
    void Initialize() override;
    void Deinitialize() override;
    void OnWillShow() override;
    // The row is laid out in the first frame of the show: the window is told it is about to
    // show before its objects are active, and a layout sees only active ones.
    void Update() override;
    void OnHidden() override;

private:
    void RequestBack() const;

    Environment environment_;
    Halvoran::ScopedSubscription closeClick_;
    bool layoutPending_ = false;
};

}  // namespace Game
