#include "framework/input/InputService.h"

#include "base/ExceptionTypes.h"
#include "framework/input/InputConfig.h"
#include "platform/engine/GameObject.h"

namespace Halvoran::Input {

void InputService::OnInitialize() {
    const auto& config = environment_.config;
    if (!config) throw InvalidOperationException("The input service needs a configuration on the facade.");
    auto node = config->GetDeserializedPropertyTree<InputConfig>(InputConfig::ConfigKey);
    if (!node) node = std::make_shared<InputConfig>();
    if (!node->createEventSystem) return;

    auto object = ::Engine::GameObject::Create(EventSystemObjectName);
    ::Engine::Object::DontDestroyOnLoad(object);
    eventSystem_ = object->AddComponent<::Engine::EventSystem>();
    object->AddComponent<::Engine::StandaloneInputModule>();
}

void InputService::OnDeinitialize() {
    // The handle stays as it is: once the object is gone it tests as none by itself.
    if (eventSystem_) ::Engine::Object::Destroy(&eventSystem_->GetGameObject());
}

}  // namespace Halvoran::Input
