#pragma once

#include <memory>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "game/data/equipment/ComponentData.h"
#include "meta/widgets/cards/ComponentButton.h"

namespace Game {

// A grid that fills itself with item cards, one per entry. Cards are made on demand and reused,
// never destroyed; the layout runs only around one forced rebuild per fill.
class SimpleComponentsView : public ::Engine::Behaviour {
public:
    ::Engine::Ref<ComponentButton> componentTemplate;
    ::Engine::Ref<::Engine::Transform> parentObject;
    ::Engine::Ref<::Engine::UI::LayoutGroup> gridLayout;
    ::Engine::Ref<::Engine::UI::ContentSizeFitter> contentSizeFitter;
    // The cards it owns, in grid order.
    std::vector<::Engine::Ref<ComponentButton>> componentsViews;

    void UpdateView(const std::vector<std::shared_ptr<ComponentData>>& componentDatas, bool grayScaled,
                    int grayScaledArena);

    HALVORAN_FIELDS(SimpleComponentsView) {
        HALVORAN_FIELD(componentTemplate);
        HALVORAN_FIELD(parentObject);
        HALVORAN_FIELD(gridLayout);
        HALVORAN_FIELD(contentSizeFitter);
    }

private:
    void SpawnComponentsView(std::size_t count);
};

}  // namespace Game
