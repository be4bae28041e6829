#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/lists/ScrollableList.h"

namespace Halvoran::UI::Lists {

// Pins an object (the player's own row marker, say) to one entry's place in a list: it follows
// the entry while it is in view and waits at the first or the last slot while it is scrolled out.
class ScrollableListAnchor : public ::Engine::Behaviour {
public:
    ScrollableListAnchor() = default;

    ::Engine::Ref<ScrollableList> scrollableList;
    // Its own transform when none is set.
    ::Engine::Ref<::Engine::Transform> anchoredTransform;
    std::int32_t index = 0;
    // x of the pinned object in the list's local space.
    float horizontalPosition = 0.0f;

    void SetAt(::Engine::Ref<ScrollableList> list, int entryIndex);
    void SetAt(int entryIndex) { index = entryIndex; }

    // Local y of the last slot and of slot 0.
    virtual float minimumVerticalPosition() const;
    virtual float maximumVerticalPosition() const;
    // The world point of (horizontalPosition, y kept between the slots' heights) in the list.
    glm::vec3 GetPosition(float y) const;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Halvoran::UI::Lists
