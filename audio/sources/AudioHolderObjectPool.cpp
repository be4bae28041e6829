/*
 * Supplies holder objects for attached sounds, each built with one engine source. CreateElement
 * places a new holder under the root, and Release moves a used one back there before the base pool
 * stores it. Clear empties the base pool first and destroys the root last.
 */
#include "audio/sources/AudioHolderObjectPool.h"

#include "platform/audio/AudioSource.h"

namespace Halvoran::Audio {

AudioHolderObjectPool::AudioHolderObjectPool(std::string rootName)
    : ObjectPool({}, {}), rootObject_(::Engine::GameObject::Create(std::move(rootName))) {
    ::Engine::Object::DontDestroyOnLoad(rootObject_);
}

void AudioHolderObjectPool::Release(Element element) {
    if (!element) return;
    auto& transform = element->GetTransform();
    if (rootObject_) transform.SetParent(&rootObject_->GetTransform(), false);
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The element is moved away here, so the transform taken from it has to be reset before this
    // call.
    ObjectPool::Release(std::move(element));
}

void AudioHolderObjectPool::Clear() {
    ObjectPool::Clear();
    ::Engine::Object::Destroy(rootObject_);
}

AudioHolderObjectPool::Element AudioHolderObjectPool::CreateElement() {
    Element holder = ::Engine::GameObject::Create(HolderName);
    auto source = holder->AddComponent<::Engine::AudioSource>();
    // The engine follows the holder's own movement for the Doppler effect.
    source->SetVelocityUpdateMode(::Engine::AudioVelocityUpdateMode::Dynamic);
    if (rootObject_) holder->GetTransform().SetParent(&rootObject_->GetTransform(), false);
    return holder;
}

void AudioHolderObjectPool::DestroyElement(Element element) { ::Engine::Object::Destroy(element); }

}  // namespace Halvoran::Audio
