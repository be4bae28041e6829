#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/skillshot/ISkillshotService.h"
#include "base/LifetimeGuard.h"
#include "framework/framehost/IFrameHostService.h"

namespace Halvoran::GameBackend {

// The skillshot module while the title holds no skillshot event: one free mode, "Skillshot_1"
// on the first arena with the player's own equipment, free of charge and without rewards. A run
// is started and reported on the device; the answers come on the next frame, as a server's
// would. Nothing is stored: the flags last as long as the service.
class LocalSkillshotService : public CoreService, public ISkillshotService {
public:
    static constexpr const char* FreeModeName = "Skillshot_1";
    static constexpr const char* FreeModeArenaId = "Arena1";
    static constexpr const char* UnknownModeMessage = "SKILLSHOT_MODE_NOT_FOUND";
    static constexpr const char* NoRunMessage = "SKILLSHOT_NOT_STARTED";

    struct Environment {
        // None: the answers come inside the call.
        std::shared_ptr<Engine::IFrameHostService> frameHost;
    };

    explicit LocalSkillshotService(Environment environment);

    // The event this service plays: the free mode, 10 points a pin (20 in a premium run).
    static ::Halvoran::GameBackend::SkillshotConfig DefaultConfig();

    bool SkillshotInfoSeen() const override { return skillshotInfoSeen_; }
    void SetSkillshotInfoSeen(bool seen) override { skillshotInfoSeen_ = seen; }
    bool LastSkillshotPremium() const override { return lastSkillshotPremium_; }
    const std::string& LastSkillshotMode() const override { return lastSkillshotMode_; }
    const ::Halvoran::GameBackend::SkillshotConfig& SkillshotConfig() const override { return config_; }
    const SkillshotModeData* GetMode(const std::string& modeName, bool premium) const override;

    // A mode of another name or variant is refused with UnknownModeMessage.
    void SkillshotTryStart(const std::string& mode, bool isPremium, StartCallback callback) override;
    // Once per started run, for its mode and variant; anything else is refused with NoRunMessage.
    void SkillshotReportResult(int points, const std::string& skillshotType, bool isPremium,
                               ReportCallback callback) override;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    void Answer(std::function<void()> answer);

    Environment environment_;
    ::Halvoran::GameBackend::SkillshotConfig config_;
    bool skillshotInfoSeen_ = false;
    bool lastSkillshotPremium_ = false;
    std::string lastSkillshotMode_;
    bool runInProgress_ = false;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
