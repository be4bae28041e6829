#include "app/TitleClock.h"

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/playfab/LocalTitle.h"

namespace App {

namespace {

bool& Following() {
    static bool following = false;
    return following;
}

}  // namespace

void TitleClock::StartAt(const Halvoran::DateTime& utcNow) {
    PlayFab::LocalTitle::SetClock(utcNow);
    if (Following()) return;
    Following() = true;
    // First in the frame, so that everything the frame asks the title meets the frame's time.
    Engine::PlayerLoop::AddFrameHook(
        Engine::FramePhase::BeforeUpdate,
        [] { PlayFab::LocalTitle::AdvanceClock(static_cast<double>(Engine::Time::UnscaledDeltaTime())); }, -10);
}

bool TitleClock::FollowsFrames() { return Following(); }

}  // namespace App
