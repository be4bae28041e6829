#pragma once

#include "framework/reflection/FieldList.h"
#include "game/framework/systems/SystemsCascadeController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Dalvo {

// A controller of which one runs at a time: the first of class T to start becomes Instance; a
// later one destroys its own object at its start and never initializes. T is the concrete
// controller class (class ProjectSystemCascadeController : public
// SystemsCascadeSingleton<ProjectSystemCascadeController>).
template <typename T>
class SystemsCascadeSingleton : public SystemsCascadeController {
public:
    ~SystemsCascadeSingleton() override {
        // The world may drop objects without calling them (a reset between runs).
        if (instance == this) instance = nullptr;
    }

    // The controller that started first; none before any started and once it is destroyed.
    static T* Instance() {
        if (instance && instance->IsDestroyed()) instance = nullptr;
        return instance;
    }

    // When false the object survives scene loads (design-time setting).
    bool isDestroyableOnLoad = true;

    HALVORAN_FIELDS(SystemsCascadeSingleton) {
        HALVORAN_FIELD(isDestroyableOnLoad);
    }

protected:
    SystemsCascadeSingleton() = default;

    static void SetInstance(T* value) { instance = value; }

    void Start() override {
        if (Instance()) {
            ::Engine::Object::Destroy(&GetGameObject());
            return;
        }
        instance = dynamic_cast<T*>(this);
        if (!instance) instance = GetGameObject().template GetComponent<T>().Get();
        if (!isDestroyableOnLoad) ::Engine::Object::DontDestroyOnLoad(&GetGameObject());
        SystemsCascadeController::Start();
    }

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
        SystemsCascadeController::OnDestroy();
    }

private:
    static inline T* instance = nullptr;
};

}  // namespace Dalvo
