#pragma once

#include <functional>
#include <string>

#include "backend/skillshot/SkillshotRecords.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The skillshot module: the event's modes, the run the player started last, whether the pin
// points have been shown before a first throw, and the calls that start a run and report its
// points. Reached with Core::GetService<ISkillshotService>(). Main thread only; the callbacks
// come on the main thread, never inside the call that asked.
class ISkillshotService : public virtual ICoreService {
public:
    // (success, the answer; null on failure, the failure text).
    using StartCallback =
        std::function<void(bool success, const SkillshotStartResponse* answer, const std::string& failureText)>;
    using ReportCallback =
        std::function<void(bool success, const SkillshotReportScoreResponse* answer, const std::string& failureText)>;

    ~ISkillshotService() override = default;

    // The pin points have been shown before the first throw of a run.
    virtual bool SkillshotInfoSeen() const = 0;
    virtual void SetSkillshotInfoSeen(bool seen) = 0;
    // The mode and variant of the run started last.
    virtual bool LastSkillshotPremium() const = 0;
    virtual const std::string& LastSkillshotMode() const = 0;
    virtual const ::Halvoran::GameBackend::SkillshotConfig& SkillshotConfig() const = 0;
    // The first mode with that name in that variant; null when there is none.
    virtual const SkillshotModeData* GetMode(const std::string& modeName, bool premium) const = 0;

    // Takes a charge for a run of the mode and remembers it as the last started run.
    virtual void SkillshotTryStart(const std::string& mode, bool isPremium, StartCallback callback) = 0;
    // Reports the points of the run of that mode and variant.
    virtual void SkillshotReportResult(int points, const std::string& skillshotType, bool isPremium,
                                       ReportCallback callback) = 0;
};

}  // namespace Halvoran::GameBackend
