#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/services/avatars/AvatarsConfig.h"
#include "game/ui/BaseWindowView.h"
#include "meta/avatars/AvatarButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"

namespace Game {

// The picker's list: one button per catalogue entry, made from the button's template under the
// buttons' parent, named "Avatar<ID>".
class AvatarSelectionWindowView : public BaseWindowView {
public:
    static constexpr const char* ButtonNamePrefix = "Avatar";

    ::Engine::Ref<::Engine::Transform> buttonsParent;
    // Resource path of the button's template.
    std::string buttonTemplate = "UI/Avatars/AvatarButton";
    ::Engine::Ref<Halvoran::UI::Scroll::ScrollRectWithThreshold> scrollView;

    // Makes a button per entry, in order, each told how to choose and showing its entry.
    void CreateButtons(const std::vector<AvatarItem>& avatars, const AvatarButton::Choice& choice);
    // Places the buttons in their row (while the window is active: a layout sees only active
    // objects).
    void LayoutButtons();
    // Unloads every button made.
    void UnloadButtons();
    const std::vector<::Engine::Ref<AvatarButton>>& Buttons() const { return buttons_; }

    HALVORAN_FIELDS(AvatarSelectionWindowView) {
        HALVORAN_FIELD(buttonsParent);
        HALVORAN_FIELD(buttonTemplate);
        HALVORAN_FIELD(scrollView);
    }

private:
    std::vector<::Engine::Ref<AvatarButton>> buttons_;
};

}  // namespace Game
