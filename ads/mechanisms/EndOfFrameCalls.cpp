#include "ads/mechanisms/EndOfFrameCalls.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"

namespace Tarvosk::Quillora {

EndOfFrameCalls::EndOfFrameCalls()
    : hook_(Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate, [this] { Run(); })) {}

void EndOfFrameCalls::Defer(std::function<void()> call) {
    if (call) pending_.push_back(std::move(call));
}

void EndOfFrameCalls::Run() {
    if (pending_.empty()) return;
    // A call may defer again, or end the owner (and this queue with it): run a taken copy.
    std::vector<std::function<void()>> due = std::exchange(pending_, {});
    // One failing call does not take the others with it.
    for (auto& call : due) Engine::Debug::CatchAndLog(nullptr, call);
}

}  // namespace Tarvosk::Quillora
