/*
 * Plays skillshot runs on the device, with a built-in config and one flag for the run in progress.
 * A start checks the mode, remembers it and sets the flag; a matching report clears it. Both
 * change the state at once and pass their result through Answer, which delays only the callback.
 */
#include "backend/skillshot/LocalSkillshotService.h"

#include <algorithm>
#include <utility>

namespace Halvoran::GameBackend {

LocalSkillshotService::LocalSkillshotService(Environment environment)
    : environment_(std::move(environment)), config_(DefaultConfig()) {}

SkillshotConfig LocalSkillshotService::DefaultConfig() {
    ::Halvoran::GameBackend::SkillshotConfig config;
    config.resetTime = 604800;
    config.skillshotStartTimeUTC = "2024-01-01T00:00:00";
    config.forcedFirstMode = FreeModeName;
    config.premiumTabIndex = 1;
    config.normalPinPoints = 10;
    config.premiumPinPoints = 20;
    SkillshotModeData free;
    free.modeName = FreeModeName;
    free.premium = false;
    // No slot is prescribed: the run is played with the player's own equipment.
    free.forcedItems = "{}";
    free.arenaId = FreeModeArenaId;
    config.modes.push_back(std::move(free));
    return config;
}

const SkillshotModeData* LocalSkillshotService::GetMode(const std::string& modeName, bool premium) const {
    const auto& modes = config_.modes;
    const auto mode = std::find_if(modes.begin(), modes.end(), [&](const SkillshotModeData& candidate) {
        return candidate.modeName == modeName && candidate.premium == premium;
    });
    return mode != modes.end() ? &*mode : nullptr;
}

void LocalSkillshotService::SkillshotTryStart(const std::string& mode, bool isPremium, StartCallback callback) {
    if (!GetMode(mode, isPremium)) {
        Answer([callback] {
            if (callback) callback(false, nullptr, UnknownModeMessage);
        });
        return;
    }
    // The run is recorded before Answer, which may call back immediately, so a callback that
    // reports at once finds its run. A start during a run replaces that run.
    lastSkillshotMode_ = mode;
    lastSkillshotPremium_ = isPremium;
    runInProgress_ = true;
    // The lambda owns the answer, so the pointer given to the callback is good only during that
    // callback.
    Answer([callback, answer = SkillshotStartResponse{isPremium, mode}] {
        if (callback) callback(true, &answer, "");
    });
}

void LocalSkillshotService::SkillshotReportResult(int /*points*/, const std::string& skillshotType, bool isPremium,
                                                  ReportCallback callback) {
    // After a free Skillshot_1 start, a premium report is refused and leaves the run open; the
    // free report is accepted, and repeating it is refused.
    const bool accepted = runInProgress_ && skillshotType == lastSkillshotMode_ && isPremium == lastSkillshotPremium_;
    if (accepted) runInProgress_ = false;
    SkillshotReportScoreResponse answer;
    answer.modeName = skillshotType;
    answer.premium = isPremium;
    Answer([callback, accepted, answer = std::move(answer)] {
        if (!callback) return;
        if (accepted)
            callback(true, &answer, "");
        else
            callback(false, nullptr, NoRunMessage);
    });
}

// Without a frame host, or when it declines the request, the answer runs inside the call. It is
// passed to Guard without std::move because that fallback still needs it.
void LocalSkillshotService::Answer(std::function<void()> answer) {
    if (!environment_.frameHost || !environment_.frameHost->InvokeAfterRealtime(lifetime_.Guard(answer), 0.0F))
        answer();
}

}  // namespace Halvoran::GameBackend
