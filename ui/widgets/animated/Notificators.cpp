/*
 * Adds up the counts of several notificators into one badge and hides that badge while certain
 * windows are open. Initialize subscribes to each notificator, whose signal triggers a fresh sum.
 * Windows are known at first only by key; each is bound when it is about to show, and from then on
 * its own show and hide signals drive the badge's alpha. The frame's active state follows the
 * count, independently of that alpha.
 */
#include "ui/widgets/animated/Notificators.h"

#include <algorithm>

#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/Object.h"

namespace Halvoran::UI::Widgets {

// Notificator

void Notificator::Initialize() {
    if (isInitialized) return;
    OnInitialize();
    isInitialized = true;
}

void Notificator::Deinitialize() {
    OnDeinitialize();
    isInitialized = false;
}

// NotificatorView

namespace {

// The window kept for as long as it lives: windows are engine objects, owned by their scene.
std::weak_ptr<IWindow> KeepWindow(IWindow& window, IUIService* service) {
    if (auto* object = dynamic_cast<::Engine::Object*>(&window)) {
        if (auto owner = object->weak_from_this().lock()) {
            // The pointer shares ownership with the engine object but points at its window
            // interface. It is returned as a weak pointer, so the view never prolongs the window's
            // life.
            return std::shared_ptr<IWindow>(std::const_pointer_cast<::Engine::Object>(owner), &window);
        }
    }
    if (service) return service->GetWindow(window.Key());
    return {};
}

}  // namespace

void NotificatorView::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void NotificatorView::Initialize() {
    if (!isInitialized) {
        for (const auto& notificator : notificators) {
            if (!notificator) continue;
            // A notificator may already have been initialised elsewhere; it is then only
            // subscribed to.
            if (!notificator->IsInitialized()) notificator->Initialize();
            notificatorSubscriptions_.push_back(
                notificator->NewNotificationsReceived().Subscribe([this] { UpdateNotifications(); }));
        }
        if (!openingWindowKeys.empty()) {
            if (auto service = environment_.uiService()) {
                windowWillShowSubscription_ =
                    service->WindowWillShow().Subscribe([this](IWindow& window) { SetNotificatorVisibilitySystem(window); });
            }
        }
    }
    UpdateNotifications();
    isInitialized = true;
}

void NotificatorView::Deinitialize() {
    for (const auto& notificator : notificators) {
        if (notificator) notificator->Deinitialize();
    }
    notificatorSubscriptions_.clear();
    windowWillShowSubscription_.Reset();
    windowSubscriptions_.clear();
    isInitialized = false;
}

void NotificatorView::UpdateNotifications() {
    std::int32_t sum = 0;
    for (const auto& notificator : notificators) {
        if (notificator) sum += notificator->GetNotificationsCount();
    }
    currentNotificationsCount = sum;
    if (!frame) return;
    // At zero the frame disappears and the label keeps its old text, which is rewritten before a
    // count shows again only if there is a label.
    if (sum == 0) {
        frame->SetActive(false);
        return;
    }
    frame->SetActive(true);
    if (countLabel) Localization::LocalizedTextExtensions::SetTextDirectly(*countLabel, std::to_string(sum));
}

bool NotificatorView::GetVisibilityStatus() const { return canvasGroup && canvasGroup->Alpha() != 0.0F; }

// One window hiding is not enough: the badge returns only when no bound window is visible. That
// includes the window now hiding, which must already report itself as not visible. Destroyed
// windows no longer count.
void NotificatorView::SetOnNotificatorVisibility() {
    const bool blocked = std::any_of(openingWindows.begin(), openingWindows.end(), [](const std::weak_ptr<IWindow>& kept) {
        const auto window = kept.lock();
        return window && window->IsVisible();
    });
    if (!blocked) SetAlpha(1.0F);
}

void NotificatorView::SetOffNotificatorVisibility() { SetAlpha(0.0F); }

void NotificatorView::SetNotificatorVisibilitySystem(IWindow& window) {
    const auto bound = std::find(openingWindowKeys.begin(), openingWindowKeys.end(), window.Key());
    if (bound == openingWindowKeys.end()) return;
    // A key given twice binds the window once.
    openingWindowKeys.erase(std::remove(openingWindowKeys.begin(), openingWindowKeys.end(), window.Key()),
                            openingWindowKeys.end());
    openingWindows.push_back(KeepWindow(window, environment_.uiService().get()));
    // The window is already on its way to show, so the badge is hidden now and not left to the
    // subscriptions made below.
    SetAlpha(0.0F);
    windowSubscriptions_.push_back(window.WillShow().Subscribe([this] { SetOffNotificatorVisibility(); }));
    windowSubscriptions_.push_back(window.WillHide().Subscribe([this] { SetOnNotificatorVisibility(); }));
    // Once every key has found its window there is nothing left to wait for.
    if (openingWindowKeys.empty()) windowWillShowSubscription_.Reset();
}

}  // namespace Halvoran::UI::Widgets
