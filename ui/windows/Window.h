#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/facade/ui/IHierarchyManagedWindow.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "ui/elements/UICallArgs.h"
#include "ui/elements/UIElement.h"

namespace Engine::UI {
class Canvas;
class CanvasGroup;
}  // namespace Engine::UI

namespace Halvoran::UI {

class Hierarchy;

// A UI element registered under a unique key in the hierarchy: it takes part in the render
// order and forwards its events to the hierarchy. A pool origin (useWindowPool) is never shown
// itself: its calls go to pooled clones.
class Window : public UIElement, public virtual IWindow, public virtual IHierarchyManagedWindow {
public:
    static constexpr const char* NoActiveInstancesError =
        "Methods of a window using pooling cannot be used while there are no active instances.";

    // Template fields.
    std::string key;
    std::string groupIdentifier;
    // The canvas configuration the window is drawn in; empty for "main".
    std::string alternativeCanvas;
    bool useWindowPool = false;

    using UIElement::Disable;
    using UIElement::Enable;
    using UIElement::Hide;
    using UIElement::Show;

    std::int32_t HierarchyPower() const override { return 1; }
    // A pool origin hands its calls to its instances: a show to a new one, a hide to the newest
    // in use (an ArgumentException when none is).
    void Show(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void Hide(std::shared_ptr<Internal::HideCallArgs> args) override;
    // Refused while the hierarchy's modal lock is held, unless the call overrides it.
    void Enable(std::shared_ptr<Internal::EnableCallArgs> args) override;

    // IWindow.
    const std::string& Key() const override { return key; }
    const std::string& SourceScene() const override { return sourceScene_; }
    std::int32_t RenderLayer() const override { return 0; }
    std::int32_t RenderOffset() const override { return 0; }
    const std::string& Group() const override { return groupIdentifier; }
    Event<const std::string&, const std::string&>& KeyChanged() override { return keyChanged_; }
    void Drop() override;

    // IHierarchyManagedWindow.
    void DropInternal(std::function<void()> callback) override;

    // The canvas the window is drawn in; set by the hierarchy.
    ::Engine::Ref<::Engine::UI::Canvas> Canvas() const { return canvas_; }
    void SetCanvas(::Engine::Ref<::Engine::UI::Canvas> canvas) { canvas_ = std::move(canvas); }
    // Cleared by the UI service for windows made from resources, and when the scene unloads.
    void SetSourceScene(std::string scene) override { sourceScene_ = std::move(scene); }

    // Ignored, with the hierarchy's error, when the key is empty or taken.
    virtual void SetKey(const std::string& newKey);
    // Keys given at loading time and to pool instances: no check, no log line.
    void SetKeyInternal(const std::string& newKey);

    bool UseWindowPool() const { return useWindowPool; }
    bool IsInstance() const { return isInstance_; }
    // Set by the window pool on its clones.
    void SetIsInstance(bool value) { isInstance_ = value; }
    bool IsPoolOrigin() const { return useWindowPool && !isInstance_; }
    ::Engine::Ref<::Engine::UI::CanvasGroup> CanvasGroup() const { return canvasGroup_; }

    // A pool origin's newest instance in use (none without one), any other window itself; none
    // when that is not a T.
    template <typename T>
    ::Engine::Ref<T> GetLastWindowInstance() {
        return LastWindowInstance().template As<T>();
    }
    // A new pooled instance of a pool origin (an ArgumentException when the pool yields none),
    // any other window itself; none when that is not a T.
    template <typename T>
    ::Engine::Ref<T> GetNewWindowInstance() {
        return NewWindowInstance().template As<T>();
    }

    HALVORAN_FIELDS(Window) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(groupIdentifier);
        HALVORAN_FIELD(alternativeCanvas);
        HALVORAN_FIELD(useWindowPool);
    }

protected:
    Window() = default;

    void LogElementEvent(const std::string& message) override;
    void ShowFailed(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void HideFailed(std::shared_ptr<Internal::HideCallArgs> args) override;
    void HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) override;
    void OnWillShow() override;
    void OnWillHide() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnShown() override;
    void OnHidden() override;
    void InitializeInternal() override;
    void BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetWindowPosition) override;

private:
    ::Engine::Ref<Window> LastWindowInstance();
    ::Engine::Ref<Window> NewWindowInstance();

    std::string sourceScene_;
    bool isInstance_ = false;
    ::Engine::Ref<::Engine::UI::Canvas> canvas_;
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup_;
    Event<const std::string&, const std::string&> keyChanged_;
};

}  // namespace Halvoran::UI
