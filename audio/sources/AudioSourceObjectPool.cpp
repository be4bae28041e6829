/*
 * Marks the root as surviving scene loads when there is one, and destroys it after the base pool
 * is cleared.
 */
#include "audio/sources/AudioSourceObjectPool.h"

namespace Halvoran::Audio {

AudioSourceObjectPool::AudioSourceObjectPool(std::string rootName) : ComponentObjectPool(std::move(rootName)) {
    if (RootObject()) ::Engine::Object::DontDestroyOnLoad(RootObject());
}

void AudioSourceObjectPool::Clear() {
    ComponentObjectPool::Clear();
    ::Engine::Object::Destroy(RootObject());
}

}  // namespace Halvoran::Audio
