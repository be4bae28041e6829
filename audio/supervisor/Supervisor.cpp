#include "audio/supervisor/Supervisor.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Halvoran::Audio {

namespace {
::Engine::Ref<Supervisor>& StoredInstance() {
    static ::Engine::Ref<Supervisor> instance;
    return instance;
}
}  // namespace

::Engine::Ref<Supervisor> Supervisor::Instance() {
    auto& instance = StoredInstance();
    if (!instance) {
        auto host = ::Engine::GameObject::Create("Supervisor");
        instance = host->AddComponent<Supervisor>();
        ::Engine::Object::DontDestroyOnLoad(host);
    }
    return instance;
}

void Supervisor::StopWatchingAll() { Instance()->observedObjects_.clear(); }

void Supervisor::Deinitialize() {
    auto& instance = StoredInstance();
    if (!instance) return;
    StopWatchingAll();
    ::Engine::Object::Destroy(&instance->GetGameObject());
    instance = {};
}

void Supervisor::Update() {
    // Every request completed in this frame leaves the list before the first callback runs, so
    // a callback that observes again is tested from the next frame on.
    for (std::size_t i = 0; i < observedObjects_.size(); ++i) {
        if (observedObjects_[i]->IsCompleted()) removeList_.push_back(observedObjects_[i]);
    }
    for (const auto& request : removeList_) {
        auto found = std::find(observedObjects_.begin(), observedObjects_.end(), request);
        if (found != observedObjects_.end()) observedObjects_.erase(found);
    }
    for (std::size_t i = 0; i < removeList_.size(); ++i) {
        auto request = removeList_[i];
        request->ValidateConditionFulfilled();
    }
    removeList_.clear();
}

}  // namespace Halvoran::Audio
