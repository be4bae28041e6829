#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"
#include "ui/widgets/scroll/IBeginScrollHandler.h"

namespace Halvoran::UI::Scroll {

// A scroll view whose drag starts scrolling only once the pointer has moved more than
// moveTreshold pixels from the press along an axis it scrolls on; at that moment the begin-scroll
// handlers under its parent hear of it, so buttons inside cancel their press.
class ScrollRectWithThreshold : public ::Engine::UI::ScrollRect {
public:
    ScrollRectWithThreshold() = default;

    float moveTreshold = 10.0f;  // screen pixels

    bool Dragging() const { return dragging_; }

    // Once per handler.
    void RegisterBeginScrollHandler(IBeginScrollHandler& handler);
    // Every handler under the view's parent object, inactive ones included.
    virtual void CacheHandlers();
    std::size_t BeginScrollHandlerCount() const { return childsBeginScrollHandlers_.size(); }

    void OnBeginDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(::Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The begin-scroll handlers hear that scrolling starts, in registration order.
    void NotifyBeginScroll();

private:
    using HandlerEntry = std::pair<::Engine::Ref<::Engine::Component>, IBeginScrollHandler*>;

    bool dragging_ = false;
    std::vector<HandlerEntry> childsBeginScrollHandlers_;
    ::Engine::UI::PointerEventData lastDrag_;
};

}  // namespace Halvoran::UI::Scroll
