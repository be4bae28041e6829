#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"

namespace Halvoran::UI::Scroll {

// A threshold scroll view inside another scroll area: a drag that goes mostly along an axis the
// view does not scroll on is handed to the enclosing drag handlers, so a vertical list inside a
// horizontal pager (or the reverse) scrolls the one the finger means.
class NestedScrollRect : public ScrollRectWithThreshold {
public:
    NestedScrollRect() = default;

    // The object's drag, end-drag and begin-drag handlers become the parent handlers.
    void RegisterParentHandler(const ::Engine::GameObject& handler);
    void CacheHandlers() override;

    void OnBeginDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(::Engine::UI::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <typename Handler>
    struct ParentHandler {
        ::Engine::Ref<::Engine::Component> owner;
        Handler* handler = nullptr;
        Handler* Get() const { return owner ? handler : nullptr; }
    };

    ParentHandler<::Engine::UI::IDragHandler> parentDragHandler_;
    ParentHandler<::Engine::UI::IEndDragHandler> parentEndDragHandler_;
    ParentHandler<::Engine::UI::IBeginDragHandler> parentBeginDragHandler_;
    bool notiftParents_ = false;
    ::Engine::UI::PointerEventData lastDrag_;
    bool canNotify_ = false;
};

}  // namespace Halvoran::UI::Scroll
