#pragma once

#include <string>

#include "framework/pools/ComponentObjectPool.h"
#include "platform/audio/AudioSource.h"

namespace Halvoran::Audio {

// The engine sources of 2D sounds: components on one root object that survives scene loads,
// so pooled sources live as long as the audio service.
class AudioSourceObjectPool : public ComponentObjectPool<::Engine::AudioSource> {
public:
    explicit AudioSourceObjectPool(std::string rootName = "AudioSourceObjectPoolRoot");

    const ::Engine::Ref<::Engine::GameObject>& RootObject() const { return Holder(); }

    // Destroys the stored sources and then the root, which takes every source on it along.
    void Clear() override;
};

// The name the pool was known by before; it adds nothing.
class AudioComponentObjectPool : public AudioSourceObjectPool {
public:
    using AudioSourceObjectPool::AudioSourceObjectPool;
};

}  // namespace Halvoran::Audio
