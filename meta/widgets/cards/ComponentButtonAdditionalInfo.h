#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/SpriteReference.h"

namespace Game {

// The ball-type strip under a ball card. Its layout group runs for one frame after each change
// and is off otherwise, so the strip costs nothing while it stands still.
class ComponentButtonAdditionalInfo : public ::Engine::Behaviour {
public:
    ::Engine::Ref<::Engine::UI::Image> icon;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> label;
    ::Engine::Ref<::Engine::UI::LayoutGroup> layoutGroup;

    void SetActive(bool active);
    void SetInfo(const std::string& labelKey, const ::Engine::UI::SpriteReference& sprite);

    HALVORAN_FIELDS(ComponentButtonAdditionalInfo) {
        HALVORAN_FIELD(icon);
        HALVORAN_FIELD(label);
        HALVORAN_FIELD(layoutGroup);
    }

protected:
    void Update() override;

private:
    // The frame of the last change; -1 when the layout is off.
    std::int64_t layoutFrame_ = -1;
};

}  // namespace Game
