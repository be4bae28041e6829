#include "backend/skillshot/SkillshotTypes.h"

#include <memory>
#include <utility>

#include "backend/skillshot/ISkillshotService.h"
#include "backend/skillshot/LocalSkillshotService.h"
#include "backend/skillshot/SkillshotRecords.h"
#include "framework/Core.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendSkillshotTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<SkillshotRewardData>("Halvoran.GameBackend.SkillshotRewardData", AssemblyName);
    registry.Class<SkillshotModeData>("Halvoran.GameBackend.SkillshotModeData", AssemblyName);
    registry.Class<SkillshotConfig>("Halvoran.GameBackend.SkillshotConfig", AssemblyName);
    registry.Class<SkillshotStartResponse>("Halvoran.GameBackend.SkillshotStartResponse", AssemblyName);
    registry.Class<SkillshotReportScoreResponse>("Halvoran.GameBackend.SkillshotReportScoreResponse", AssemblyName);

    registry.Interface<ISkillshotService>("Halvoran.GameBackend.ISkillshotService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<LocalSkillshotService>("Halvoran.GameBackend.LocalSkillshotService", AssemblyName)
        .Base<CoreService>()
        .Implements<ISkillshotService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Engine::IFrameHostService>())
        .Factory([] {
            return std::make_shared<LocalSkillshotService>(LocalSkillshotService::Environment{Core::FrameHost()});
        });
}

}  // namespace Halvoran::GameBackend
