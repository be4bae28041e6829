#pragma once

#include <string>

#include "framework/pools/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Audio {

// Holder objects for sounds attached to a scene object: each holder carries one engine source
// and waits under the pool's root (kept across scene loads) until a sound parents it to the
// object it follows.
class AudioHolderObjectPool : public ObjectPool<::Engine::Ref<::Engine::GameObject>> {
public:
    using Element = ::Engine::Ref<::Engine::GameObject>;

    static constexpr const char* HolderName = "AudioHolder";

    explicit AudioHolderObjectPool(std::string rootName = "AudioHolderObjectPoolRoot");

    const Element& RootObject() const { return rootObject_; }

    // Puts the holder back under the root at local position zero before storing it; an empty
    // element is ignored.
    void Release(Element element) override;
    // Destroys the stored holders, then the root.
    void Clear() override;

protected:
    Element CreateElement() override;
    void DestroyElement(Element element) override;

private:
    Element rootObject_;
};

// The name the pool was known by before; it adds nothing.
class AudioHolderPool : public AudioHolderObjectPool {
public:
    using AudioHolderObjectPool::AudioHolderObjectPool;
};

}  // namespace Halvoran::Audio
