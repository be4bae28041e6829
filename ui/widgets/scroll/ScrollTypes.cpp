/*
 * Describes the scroll views, lists and layout components to the type registry, so that templates
 * can place them by name. RegisterScrollTypes runs three helpers in turn: engine components, list
 * types, then the scroll views built on them. Each class entry gives a name, an assembly name, a
 * base and, where it has settings, field names bound to C++ members or accessors. Those strings
 * are what templates refer to, so renaming a C++ member must leave its string as it is.
 */
#include "ui/widgets/scroll/ScrollTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UiTypes.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/lists/IScrollableElement.h"
#include "ui/widgets/lists/ScrollableList.h"
#include "ui/widgets/lists/ScrollableListAnchor.h"
#include "ui/widgets/scroll/DynamicScrollView.h"
#include "ui/widgets/scroll/NestedScrollRect.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"
#include "ui/widgets/scroll/ScrollSnapRect.h"
#include "ui/widgets/scroll/SelectorFrame.h"

namespace Halvoran::UI::Scroll {

namespace {

// The engine's scroll view and layout components; the engine layer cannot describe its own
// fields.
void RegisterEngineTypes(Reflection::TypeRegistry& registry) {
    using ::Engine::UI::ScrollRect;
    // Fields can also refer to other components: buttonsHightligth of ScrollSnapRect, for one, is
    // a Ref to a ScrollRect.
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<ScrollRect>();
    // The plus sign joins an enum to the class it is nested in; the other enums here are named the
    // same way.
    registry.Enum<ScrollRect::MovementType>("Engine.UI.ScrollRect+MovementType", "Engine.UI");
    registry.Class<ScrollRect>("Engine.UI.ScrollRect", "Engine.UI")
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            // ScrollRect is bound through getter and setter pairs, so a write goes through the
            // setter. The other classes here bind plain data members.
            fields.Add("content", &ScrollRect::Content, &ScrollRect::SetContent);
            fields.Add("viewport", &ScrollRect::Viewport, &ScrollRect::SetViewport);
            fields.Add("horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal);
            fields.Add("vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical);
            fields.Add("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType);
            fields.Add("elasticity", &ScrollRect::Elasticity, &ScrollRect::SetElasticity);
            fields.Add("inertia", &ScrollRect::Inertia, &ScrollRect::SetInertia);
            fields.Add("decelerationRate", &ScrollRect::DecelerationRate, &ScrollRect::SetDecelerationRate);
        });
    using ::Engine::UI::LayoutElement;
    registry.Class<LayoutElement>("Engine.UI.LayoutElement", "Engine.UI")
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("ignoreLayout", &LayoutElement::ignoreLayout);
            fields.Add("minWidth", &LayoutElement::minWidth);
            fields.Add("minHeight", &LayoutElement::minHeight);
            fields.Add("preferredWidth", &LayoutElement::preferredWidth);
            fields.Add("preferredHeight", &LayoutElement::preferredHeight);
        });
    using ::Engine::UI::LayoutGroup;
    // The shared base holds the settings of both layout directions, which is why the horizontal
    // and vertical groups below list no fields of their own.
    registry.Class<LayoutGroup>("Engine.UI.LayoutGroup", "Engine.UI")
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("spacing", &LayoutGroup::spacing);
            fields.Add("childControlWidth", &LayoutGroup::childControlWidth);
            fields.Add("childControlHeight", &LayoutGroup::childControlHeight);
        });
    registry.Class<::Engine::UI::HorizontalLayoutGroup>("Engine.UI.HorizontalLayoutGroup", "Engine.UI").Base<LayoutGroup>();
    registry.Class<::Engine::UI::VerticalLayoutGroup>("Engine.UI.VerticalLayoutGroup", "Engine.UI").Base<LayoutGroup>();
    using ::Engine::UI::ContentSizeFitter;
    // Registered ahead of ContentSizeFitter, whose two fit fields follow.
    registry.Enum<ContentSizeFitter::FitMode>("Engine.UI.ContentSizeFitter+FitMode", "Engine.UI");
    registry.Class<ContentSizeFitter>("Engine.UI.ContentSizeFitter", "Engine.UI")
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("horizontalFit", &ContentSizeFitter::horizontalFit);
            fields.Add("verticalFit", &ContentSizeFitter::verticalFit);
        });
}

void RegisterListTypes(Reflection::TypeRegistry& registry) {
    using Lists::ScrollableList;
    // SelectorFrame holds its scrollableList as a Ref to this type.
    Halvoran::Engine::TemplateReferenceTypes::Allow<ScrollableList>();
    // The base for element views, described without fields; SelectorFrame hands such views to its
    // panel events.
    registry.Class<Lists::IScrollableElement>("Halvoran.UI.Lists.IScrollableElement", UiAssemblyName)
        .Base<::Engine::Behaviour>();
    // Both enums come before the class whose scrollMode and resizeMode fields follow.
    registry.Enum<ScrollableList::ScrollMode>("Halvoran.UI.Lists.ScrollableList+ScrollMode", UiAssemblyName);
    registry.Enum<ScrollableList::ResizeMode>("Halvoran.UI.Lists.ScrollableList+ResizeMode", UiAssemblyName);
    registry.Class<ScrollableList>("Halvoran.UI.Lists.ScrollableList", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            // Only settings are listed. State such as centralSlot is left out, because
            // SelectorFrame writes it while running.
            fields.Add("elementTemplate", &ScrollableList::elementTemplate);
            fields.Add("gap", &ScrollableList::gap);
            fields.Add("offset", &ScrollableList::offset);
            fields.Add("loop", &ScrollableList::loop);
            fields.Add("grid", &ScrollableList::grid);
            fields.Add("staticList", &ScrollableList::staticList);
            fields.Add("swipeToSnap", &ScrollableList::swipeToSnap);
            // SelectorFrame::CenterAt passes this value to ScrollTo.
            fields.Add("scrollingSpeed", &ScrollableList::scrollingSpeed);
            // The string is matched as spelled, so it has to stay identical to the one in the
            // templates.
            fields.Add("snapingSpeed", &ScrollableList::snapingSpeed);
            fields.Add("snappingEnabled", &ScrollableList::snappingEnabled);
            fields.Add("blockSwiping", &ScrollableList::blockSwiping);
            fields.Add("scrollMode", &ScrollableList::scrollMode);
            fields.Add("resizeMode", &ScrollableList::resizeMode);
            fields.Add("additionalVisibleElements", &ScrollableList::additionalVisibleElements);
            fields.Add("selectedElementScaleFactor", &ScrollableList::selectedElementScaleFactor);
            fields.Add("unselectedElementScaleFactor", &ScrollableList::unselectedElementScaleFactor);
            fields.Add("scaleCurve", &ScrollableList::scaleCurve);
            fields.Add("initPos", &ScrollableList::initPos);
            fields.Add("step", &ScrollableList::step);
        });
    using Lists::ScrollableListAnchor;
    registry.Class<ScrollableListAnchor>("Halvoran.UI.Lists.ScrollableListAnchor", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("scrollableList", &ScrollableListAnchor::scrollableList);
            fields.Add("anchoredTransform", &ScrollableListAnchor::anchoredTransform);
            fields.Add("horizontalPosition", &ScrollableListAnchor::horizontalPosition);
        });
}

// Describes the views from base to derived: ScrollRectWithThreshold comes first because
// NestedScrollRect and ScrollSnapRect both name it as their base.
void RegisterScrollViewTypes(Reflection::TypeRegistry& registry) {
    registry.Class<ScrollRectWithThreshold>("Halvoran.UI.Scroll.ScrollRectWithThreshold", UiAssemblyName)
        .Base<::Engine::UI::ScrollRect>()
        .Fields([](auto& fields) { fields.Add("moveTreshold", &ScrollRectWithThreshold::moveTreshold); });
    // No fields of its own: parent handlers are found at run time by CacheHandlers or passed to
    // RegisterParentHandler.
    registry.Class<NestedScrollRect>("Halvoran.UI.Scroll.NestedScrollRect", UiAssemblyName)
        .Base<ScrollRectWithThreshold>();
    // The only entry here with a factory, because the constructor needs a WidgetEnvironment and
    // there is no default constructor.
    registry.Class<ScrollSnapRect>("Halvoran.UI.Scroll.ScrollSnapRect", UiAssemblyName)
        .Base<ScrollRectWithThreshold>()
        .Factory(Widgets::WidgetFactory<ScrollSnapRect>())
        .Fields([](auto& fields) {
            fields.Add("buttonsHightligth", &ScrollSnapRect::buttonsHightligth);
            // Read by Initialize and clamped by SetPage, so 7 with three pages shows page 2. A
            // later change has no effect until Initialize runs again.
            fields.Add("startingPage", &ScrollSnapRect::startingPage);
            // Compared with unscaled time, so a changed time scale does not alter what counts as a
            // fast swipe.
            fields.Add("fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime);
            // Measured on the content's anchored position, not on the pointer. A swipe must be
            // longer than this and shorter than one page.
            fields.Add("fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance);
            // Multiplied by the frame time to give the share of the remaining way covered per
            // frame. At 0 a slide would never move.
            fields.Add("decelerationSnapRate", &ScrollSnapRect::decelerationSnapRate);
            fields.Add("shrinkContentToClampScrolling", &ScrollSnapRect::shrinkContentToClampScrolling);
        });
    // Allowed before DynamicScrollView, whose fields include an elementTemplate.
    Halvoran::Engine::TemplateReferenceTypes::Allow<Lists::IScrollableElement>();
    registry.Class<DynamicScrollView>("Halvoran.UI.Scroll.DynamicScrollView", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("scrollViewTransform", &DynamicScrollView::scrollViewTransform);
            fields.Add("scrollViewContent", &DynamicScrollView::scrollViewContent);
            fields.Add("elementTemplate", &DynamicScrollView::elementTemplate);
            fields.Add("outOfBorderCheckOffSet", &DynamicScrollView::outOfBorderCheckOffSet);
        });
    registry.Class<SelectorFrame>("Halvoran.UI.Scroll.SelectorFrame", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            // The frame needs both references: without either one FindSlot returns early and the
            // centre slot stays at its last value, -1 at first.
            fields.Add("selectorTransform", &SelectorFrame::selectorTransform);
            fields.Add("scrollableList", &SelectorFrame::scrollableList);
        });
}

}  // namespace

// The order puts bases ahead of the types derived from them: the engine's ScrollRect is described
// in the first call and ScrollRectWithThreshold, which extends it, in the last.
void RegisterScrollTypes(Reflection::TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterListTypes(registry);
    RegisterScrollViewTypes(registry);
}

}  // namespace Halvoran::UI::Scroll
