#pragma once

#include "platform/engine/Behaviour.h"
#include "ui/widgets/lists/ListEntry.h"

namespace Halvoran::UI::Lists {

// The view of one list entry. Lists call only DisplayValue, with none for a view that shows no
// entry (beyond the ends of a list, or an empty list); the animations are for screens.
class IScrollableElement : public ::Engine::Behaviour {
public:
    virtual void DisplayValue(const ListEntry& value) = 0;
    virtual void PlayEntryAnimation() {}
    virtual void PlayExitAnimation() {}
    virtual void HideContent() {}

protected:
    IScrollableElement() = default;
};

}  // namespace Halvoran::UI::Lists
