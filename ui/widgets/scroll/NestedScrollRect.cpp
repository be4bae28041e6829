/*
 * Routes a drag either to this view's own scrolling or to drag handlers found on its ancestors.
 * OnBeginDrag only arms the choice; OnDrag makes it once, when the pointer first passes
 * moveTreshold, and notiftParents_ holds it until OnEndDrag clears it. Without a live parent
 * handler for an event, the view handles that event itself.
 */
#include "ui/widgets/scroll/NestedScrollRect.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace Halvoran::UI::Scroll {

namespace {

// An interface pointer says nothing about lifetime, so the component that implements it is handed
// back too, and ParentHandler::Get tests that owner. A miss nulls both outputs.
template <typename Handler>
bool FindOn(const ::Engine::GameObject& object, ::Engine::Ref<::Engine::Component>& owner, Handler*& found) {
    for (const auto& component : object.GetComponents<::Engine::Component>()) {
        if (auto* handler = dynamic_cast<Handler*>(component.Get())) {
            owner = component;
            found = handler;
            return true;
        }
    }
    owner = nullptr;
    found = nullptr;
    return false;
}

}  // namespace

// An interface the object lacks clears that parent handler. CacheHandlers, which Awake runs,
// replaces whatever was registered before it.
void NestedScrollRect::RegisterParentHandler(const ::Engine::GameObject& handler) {
    FindOn(handler, parentDragHandler_.owner, parentDragHandler_.handler);
    FindOn(handler, parentEndDragHandler_.owner, parentEndDragHandler_.handler);
    FindOn(handler, parentBeginDragHandler_.owner, parentBeginDragHandler_.handler);
}

void NestedScrollRect::CacheHandlers() {
    ScrollRectWithThreshold::CacheHandlers();
    // Cleared first because the walk below fills only empty slots. Each slot takes its nearest
    // match, so the three may come from different ancestors.
    parentDragHandler_ = {};
    parentEndDragHandler_ = {};
    parentBeginDragHandler_ = {};
    for (::Engine::Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        const auto& object = at->GetGameObject();
        if (!parentDragHandler_.Get()) FindOn(object, parentDragHandler_.owner, parentDragHandler_.handler);
        if (!parentEndDragHandler_.Get()) FindOn(object, parentEndDragHandler_.owner, parentEndDragHandler_.handler);
        if (!parentBeginDragHandler_.Get())
            FindOn(object, parentBeginDragHandler_.owner, parentBeginDragHandler_.handler);
    }
}

void NestedScrollRect::OnBeginDrag(::Engine::UI::PointerEventData&) { canNotify_ = true; }

void NestedScrollRect::OnDrag(::Engine::UI::PointerEventData& eventData) {
    lastDrag_ = eventData;
    const float dx = eventData.position.x - eventData.pressPosition.x;
    const float dy = eventData.position.y - eventData.pressPosition.y;
    if (canNotify_ && (std::fabs(dx) > moveTreshold || std::fabs(dy) > moveTreshold)) {
        canNotify_ = false;
        // In a vertical list with moveTreshold 10, dx 15 and dy 4 set acrossX and the parents get
        // the drag. Equal distances set neither, so the view keeps it.
        const bool acrossX = !Horizontal() && std::fabs(dx) > std::fabs(dy);
        const bool acrossY = !Vertical() && std::fabs(dy) > std::fabs(dx);
        notiftParents_ = acrossX || acrossY;
        if (notiftParents_ && parentBeginDragHandler_.Get()) parentBeginDragHandler_.Get()->OnBeginDrag(eventData);
        else ScrollRectWithThreshold::OnBeginDrag(eventData);
    }
    if (notiftParents_ && parentDragHandler_.Get()) parentDragHandler_.Get()->OnDrag(eventData);
    else ScrollRectWithThreshold::OnDrag(eventData);
}

void NestedScrollRect::OnEndDrag(::Engine::UI::PointerEventData& eventData) {
    if (notiftParents_ && parentEndDragHandler_.Get()) parentEndDragHandler_.Get()->OnEndDrag(eventData);
    else ScrollRectWithThreshold::OnEndDrag(eventData);
    notiftParents_ = false;
}

void NestedScrollRect::OnDisable() {
    // No event arrives here, so the copy kept by OnDrag closes the drag for whichever side was
    // receiving it.
    if (Dragging() || notiftParents_) OnEndDrag(lastDrag_);
    ScrollRectWithThreshold::OnDisable();
}

void NestedScrollRect::OnDestroy() {
    parentDragHandler_ = {};
    parentEndDragHandler_ = {};
    parentBeginDragHandler_ = {};
    ScrollRectWithThreshold::OnDestroy();
}

}  // namespace Halvoran::UI::Scroll
