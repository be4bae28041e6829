#include "platform/ui/BaseRaycaster.h"

#include "platform/engine/PlayerLoop.h"

namespace Engine::UI {

namespace {

std::vector<Ref<BaseRaycaster>>& RunningRaycasters() {
    static std::vector<Ref<BaseRaycaster>> running;
    // The routing runs while there is anything to route to; hooking it with the first raycaster
    // keeps a process without a canvas or a pointer-picking camera free of it.
    static const bool hooked = [] {
        PlayerLoop::AddResetHook([] { running.clear(); });
        PlayerLoop::AddFrameHook(FramePhase::BeforeUpdate, [] { PointerEvents::ProcessFrame(); });
        return true;
    }();
    (void)hooked;
    return running;
}

}  // namespace

std::vector<Ref<BaseRaycaster>> BaseRaycaster::AllRaycasters() {
    auto& running = RunningRaycasters();
    std::erase_if(running, [](const Ref<BaseRaycaster>& raycaster) { return !raycaster; });
    return running;
}

void BaseRaycaster::OnEnable() { RunningRaycasters().push_back(Ref<BaseRaycaster>::From(this)); }

void BaseRaycaster::OnDisable() {
    std::erase_if(RunningRaycasters(),
                  [this](const Ref<BaseRaycaster>& raycaster) { return !raycaster || raycaster.Get() == this; });
}

}  // namespace Engine::UI
