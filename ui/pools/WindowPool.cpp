/*
 * Lends clones of one origin window and takes them back, adding the UI bookkeeping to the hooks of
 * the base pool. A clone that is taken enters instancesInUse_ and is registered with the UI
 * service; one that is returned leaves the list and its hierarchy and is parked under the holder
 * object. The origin is parked there as well, so destroying the holder ends it together with the
 * idle clones, and RemovePool therefore calls the lent ones back first.
 */
#include "ui/pools/WindowPool.h"

#include <algorithm>
#include <string>

#include "base/ExceptionTypes.h"
#include "framework/facade/ui/IUIService.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/hierarchy/Hierarchy.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

namespace {

// The shared handle the pools hand out for an engine-held window; none for none.
std::shared_ptr<IWindow> Shared(Window* window) {
    if (!window) return nullptr;
    // The aliasing constructor shares the count of the existing owner while pointing at the
    // IWindow part, so no second owner arises that would delete the window again.
    if (auto owner = window->weak_from_this().lock()) return std::shared_ptr<IWindow>(owner, window);
    return nullptr;
}

::Engine::UI::RectTransform* RectOf(Window& window) {
    return dynamic_cast<::Engine::UI::RectTransform*>(&window.GetTransform());
}

}  // namespace

WindowPool::WindowPool(IWindow& originWindow, ::Engine::Ref<::Engine::GameObject> poolParent, IUIService& uiService)
    : poolParent_(std::move(poolParent)), uiService_(uiService) {
    auto* origin = dynamic_cast<Window*>(&originWindow);
    // Thrown before anything is moved, so a rejected origin keeps its place in the scene.
    if (!origin) throw ArgumentException(OnlyWindowsError);
    originWindow_ = ::Engine::Ref<Window>::From(origin);
    if (!poolParent_) return;
    // The move keeps the origin's layout, which every clone copies.
    auto& transform = origin->GetTransform();
    // Scale and offsets are read before SetParent and written back after it, as a new parent may
    // change them. A window without a RectTransform gets only its scale back.
    const glm::vec3 scale = transform.LocalScale();
    auto* rect = RectOf(*origin);
    const glm::vec2 offsetMin = rect ? rect->OffsetMin() : glm::vec2(0.0f);
    const glm::vec2 offsetMax = rect ? rect->OffsetMax() : glm::vec2(0.0f);
    transform.SetParent(&poolParent_->GetTransform(), false);
    transform.SetLocalScale(scale);
    if (rect) {
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
    }
}

std::vector<std::shared_ptr<IWindow>> WindowPool::InstancesInUse() const {
    std::vector<std::shared_ptr<IWindow>> result;
    // Instances that died while lent are skipped, so the result can be shorter than
    // instancesInUse_.
    for (const auto& instance : instancesInUse_)
        if (auto shared = Shared(instance.Get())) result.push_back(std::move(shared));
    return result;
}

std::shared_ptr<IWindow> WindowPool::GetInstance() { return Shared(Get().Get()); }

void WindowPool::RemovePool() {
    while (!instancesInUse_.empty()) {
        // Held as a copy, because Release leads to OnObjectReturned, which erases the element from
        // the vector. Each pass shortens the list by at least one, from the newest to the oldest.
        auto instance = instancesInUse_.back();
        Release(instance);
        // A dead instance is not found by the base pool; it must not stop the loop.
        if (!instancesInUse_.empty() && instancesInUse_.back() == instance) instancesInUse_.pop_back();
    }
    ::Engine::Object::Destroy(poolParent_);
}

void WindowPool::ReleaseInstance(IWindow& instance) {
    Release(::Engine::Ref<Window>::From(dynamic_cast<Window*>(&instance)));
}

void WindowPool::Populate(std::uint32_t size) { BaseObjectPool::Populate(size); }

bool WindowPool::IsInUse(const IWindow& instance) const {
    return std::any_of(instancesInUse_.begin(), instancesInUse_.end(), [&](const ::Engine::Ref<Window>& inUse) {
        return static_cast<const IWindow*>(inUse.Get()) == &instance;
    });
}

::Engine::Ref<Window> WindowPool::CreateElement() {
    if (!poolParent_ || !originWindow_) return {};
    // Cloned inactive, so that the clone wakes only once it sits under the inactive holder.
    auto& originObject = originWindow_->GetGameObject();
    const bool wasActive = originObject.ActiveSelf();
    originObject.SetActive(false);
    auto copy = ::Engine::Instantiate(originObject);
    // Restored before the copy is checked, so a failed clone does not leave the origin switched
    // off.
    originObject.SetActive(wasActive);
    if (!copy) return {};
    copy->GetTransform().SetParent(&poolParent_->GetTransform(), false);
    // The clone gets the origin's own flag back but stays asleep, as the holder above it is
    // inactive; it can wake once it is moved out.
    copy->SetActive(wasActive);
    auto instance = copy->GetComponent<Window>();
    if (!instance) {
        ::Engine::Object::Destroy(copy);
        return {};
    }
    // For an origin with the key "Shop" the clones are "Shop1", "Shop2" and so on. A clone that
    // failed above uses up no number.
    instance->SetKeyInternal(originWindow_->Key() + std::to_string(++lastInstanceNumber_));
    instance->SetIsInstance(true);
    return instance;
}

void WindowPool::DestroyElement(::Engine::Ref<Window> element) {
    // Instances go with the holder only.
    (void)element;
}

void WindowPool::OnObjectTaken(const ::Engine::Ref<Window>& element) {
    BaseObjectPool::OnObjectTaken(element);
    if (!element) return;
    // Listed before registration, so IsInUse already answers true to code that runs while the
    // window is being registered.
    instancesInUse_.push_back(element);
    uiService_.RegisterWindow(Shared(element.Get()));
    // Checked again, since registering initializes the window, and its code may have destroyed the
    // clone or the origin.
    if (!element || !originWindow_) return;
    element->GetTransform().SetLocalScale(originWindow_->GetTransform().LocalScale());
    if (auto* rect = RectOf(*element)) {
        rect->SetOffsetMin(glm::vec2(0.0f));
        rect->SetOffsetMax(glm::vec2(0.0f));
    }
}

void WindowPool::OnObjectReturned(const ::Engine::Ref<Window>& element) {
    BaseObjectPool::OnObjectReturned(element);
    // Dead entries are swept out along with the returned one, so even an empty element tidies the
    // list.
    std::erase_if(instancesInUse_,
                  [&](const ::Engine::Ref<Window>& inUse) { return !inUse || inUse == element; });
    if (!element) return;
    element->SetSourceScene({});
    if (Hierarchy* hierarchy = element->ParentHierarchy()) hierarchy->RemoveWindow(element->Key());
    // RemoveWindow may run code that destroys the clone, hence the second test before it is parked
    // under the holder.
    if (element && poolParent_) element->GetTransform().SetParent(&poolParent_->GetTransform(), false);
}

}  // namespace Halvoran::UI
