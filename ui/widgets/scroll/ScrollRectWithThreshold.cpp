/*
 * Holds back a scroll view's drag until the pointer has moved far enough, then starts the real
 * scroll and tells the begin-scroll handlers. Awake gathers those handlers, OnBeginDrag resets
 * dragging_, and OnDrag sets it once the threshold is passed. OnEndDrag or OnDisable closes the
 * drag.
 */
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace Halvoran::UI::Scroll {

void ScrollRectWithThreshold::Awake() {
    ScrollRect::Awake();
    // A virtual call, so a NestedScrollRect also looks up its parent handlers here.
    CacheHandlers();
}

void ScrollRectWithThreshold::RegisterBeginScrollHandler(IBeginScrollHandler& handler) {
    // Entries whose owner is gone do not count as duplicates, so a new handler at a reused address
    // is still added.
    for (const auto& entry : childsBeginScrollHandlers_)
        if (entry.second == &handler && entry.first) return;
    auto* component = dynamic_cast<::Engine::Component*>(&handler);
    childsBeginScrollHandlers_.emplace_back(::Engine::Ref<::Engine::Component>::From(component), &handler);
}

void ScrollRectWithThreshold::CacheHandlers() {
    ::Engine::Transform* parent = GetTransform().Parent();
    const ::Engine::GameObject& root = parent ? parent->GetGameObject() : GetGameObject();
    for (const auto& component : root.GetComponentsInChildren<::Engine::Component>(true))
        if (auto* handler = dynamic_cast<IBeginScrollHandler*>(component.Get())) RegisterBeginScrollHandler(*handler);
}

void ScrollRectWithThreshold::NotifyBeginScroll() {
    // Iterates over a copy, because a handler may register another one while it is called and so
    // reallocate the vector.
    const auto handlers = childsBeginScrollHandlers_;
    for (const auto& [owner, handler] : handlers)
        if (owner) handler->OnBeginScrollHandler();
}

void ScrollRectWithThreshold::OnBeginDrag(::Engine::UI::PointerEventData& eventData) {
    if (!Enabled()) return;
    ScrollRect::OnBeginDrag(eventData);
    dragging_ = false;
}

void ScrollRectWithThreshold::OnDrag(::Engine::UI::PointerEventData& eventData) {
    if (!Enabled()) return;
    if (!dragging_) {
        // The limit itself does not count: with moveTreshold 10 and a press at x 100, 110 still
        // waits and 111 passes.
        if (Horizontal() && std::fabs(eventData.position.x - eventData.pressPosition.x) <= moveTreshold) return;
        if (Vertical() && std::fabs(eventData.position.y - eventData.pressPosition.y) <= moveTreshold) return;
        // The content starts from here, so it does not jump by the threshold.
        ScrollRect::OnBeginDrag(eventData);
        dragging_ = true;
        NotifyBeginScroll();
    }
    lastDrag_ = eventData;
    ScrollRect::OnDrag(eventData);
}

void ScrollRectWithThreshold::OnEndDrag(::Engine::UI::PointerEventData& eventData) {
    if (Enabled()) ScrollRect::OnEndDrag(eventData);
    dragging_ = false;
}

void ScrollRectWithThreshold::OnDisable() {
    if (dragging_) {
        // Goes straight to ScrollRect with the last saved event, past the Enabled() test in
        // OnEndDrag.
        ScrollRect::OnEndDrag(lastDrag_);
        dragging_ = false;
    }
    ScrollRect::OnDisable();
}

void ScrollRectWithThreshold::OnDestroy() {
    childsBeginScrollHandlers_.clear();
    lastDrag_ = {};
    ScrollRect::OnDestroy();
}

}  // namespace Halvoran::UI::Scroll
