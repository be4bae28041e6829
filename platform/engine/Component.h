#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a game object. A component is created only by
// GameObject::AddComponent and lives as long as its object (or until destroyed on its own).
// Its object is not yet attached inside the constructor: initialisation that needs the object
// belongs in Awake.
//
// The engine calls, in this order over a component's life: Awake (once, when its object is
// first active in the hierarchy, even while the component is disabled), OnEnable (each time it
// becomes enabled and active), OnDisable (each time it stops being so, and before destruction)
// and OnDestroy (once, only when Awake ran). Behaviour adds the per-frame calls.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    // A component is named after its object.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Whether the component itself is switched on (Behaviour's enabled flag); plain
    // components always are.
    virtual bool IsEnabledSelf() const { return true; }
    // Whether OnEnable has run without a matching OnDisable.
    bool IsRunning() const { return running_; }

    // Brings the engine's calls in line with the component's and its object's state: Awake when
    // first active, then OnEnable or OnDisable when the running state changes. Every state
    // change goes through here, so callbacks that change the state again stay consistent.
    void Reconcile();

private:
    friend class GameObject;
    friend class World;

    // Behaviour hooks in here to join or leave the frame loop before OnEnable / OnDisable run.
    virtual void OnRunningChanged(bool running) { (void)running; }

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool running_ = false;
    bool destroying_ = false;
    bool destroyNotified_ = false;  // OnDestroy has run
};

}  // namespace Engine
