/*
 * Splits a badge into the sources that count and the view that shows their total. A source derives
 * from Notificator, answers GetNotificationsCount and raises an event when its count may have
 * changed. NotificatorView holds references to its sources and to the label, frame and canvas
 * group it draws with, and keeps its event subscriptions as members beside them. Both classes pair
 * Initialize with Deinitialize and report through IsInitialized which side they are on.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Halvoran::UI::Widgets {

// A source of pending items for a badge; feature screens derive their own.
class Notificator : public ::Engine::Behaviour {
public:
    void Initialize();
    void Deinitialize();
    // Tells the badges to count again.
    void UpdateNotifications() { newNotificationsReceived_(); }

    // The event that announces a change carries no number, so a listener has to come back here for
    // the current count.
    virtual std::int32_t GetNotificationsCount() = 0;

    Event<>& NewNotificationsReceived() { return newNotificationsReceived_; }
    bool IsInitialized() const { return isInitialized; }

protected:
    // Both hooks are pure virtual, so a source must define them even when it has nothing to set up
    // or tear down.
    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;

    std::int32_t currentNotificationsCount = 0;
    bool isInitialized = false;

private:
    Event<> newNotificationsReceived_;
};

// The badge: the sum of its notificators' counts, hidden at 0, and out of sight while one of
// the windows it leads to is open.
class NotificatorView : public ::Engine::Behaviour {
public:
    explicit NotificatorView(WidgetEnvironment environment) : environment_(std::move(environment)) {}

    std::vector<std::string> openingWindowKeys;
    ::Engine::Ref<::Engine::GameObject> frame;
    ::Engine::Ref<Localization::LocalizedUiText> countLabel;
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    std::vector<::Engine::Ref<Notificator>> notificators;

    void Initialize();
    void Deinitialize();
    void UpdateNotifications();
    bool GetVisibilityStatus() const;
    void SetOnNotificatorVisibility();
    void SetOffNotificatorVisibility();
    void SetNotificatorVisibilitySystem(IWindow& window);

    std::int32_t CurrentNotificationsCount() const { return currentNotificationsCount; }
    bool IsInitialized() const { return isInitialized; }

    // Lists the five wiring fields; the environment, the subscriptions and the counter are
    // run-time state and stay out.
    HALVORAN_FIELDS(NotificatorView) {
        HALVORAN_FIELD(openingWindowKeys);
        HALVORAN_FIELD(frame);
        HALVORAN_FIELD(countLabel);
        HALVORAN_FIELD(canvasGroup);
        HALVORAN_FIELD(notificators);
    }

protected:
    // The call is unconditional, so Deinitialize can also run on a view that was never initialized
    // or was already torn down by hand.
    void OnDestroy() override { Deinitialize(); }

private:
    void SetAlpha(float alpha);

    WidgetEnvironment environment_;
    // Weak, so the badge does not keep a window alive; an entry has to be locked and checked
    // before use.
    std::vector<std::weak_ptr<IWindow>> openingWindows;
    bool isInitialized = false;
    std::int32_t currentNotificationsCount = 0;
    std::vector<ScopedSubscription> notificatorSubscriptions_;
    ScopedSubscription windowWillShowSubscription_;
    std::vector<ScopedSubscription> windowSubscriptions_;
};

}  // namespace Halvoran::UI::Widgets
