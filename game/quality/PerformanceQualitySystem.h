#pragma once

#include <memory>
#include <optional>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/quality/PerformanceChangeEvent.h"
#include "game/quality/PerformanceQualityConfig.h"
#include "game/quality/PerformanceRelatedData.h"
#include "game/quality/QualityLevelTypes.h"

namespace Services {
class PerformanceQualityService;
}

namespace Game {

class PerformanceQualityConfigProviderService;

// Where an applied level came from.
enum class PerformanceQualityChoice { Forced, DeviceList, Limits, Default };
// "forced", "device list", "limits", "default".
const char* PerformanceQualityChoiceText(PerformanceQualityChoice choice);

// The project system that decides the quality level and target frame rate and applies them:
// once when the project cascade initializes, from the stored choice and measurement, and again
// for the last PerformanceChangeEvent of each pass. Precedence: a level the player forced, the
// device's model in the node's device list, then the device's memory and measured frame rate.
// It keeps PerformanceRelatedData in the project container's global context.
class PerformanceQualitySystem final : public Dalvo::ReactiveSystem<PerformanceChangeEvent>,
                                       public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<PerformanceChangeEvent>::Execute;

    // What was applied last.
    struct AppliedQuality {
        PerformanceQualityData entry;
        PerformanceQualityChoice choice = PerformanceQualityChoice::Default;
    };

    PerformanceQualitySystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the quality services from the global context.
    void Initialize() override;

    // None until an entry has been applied.
    const std::optional<AppliedQuality>& LastApplied() const { return lastApplied_; }

protected:
    void Execute(Events& events) override;

private:
    void DecideAndApply(const PerformanceChangeEvent& change);

    Dalvo::IDIContainer* diContainer;
    std::shared_ptr<PerformanceRelatedData> performanceRelatedData;
    std::shared_ptr<Services::PerformanceQualityService> performanceQualityService;
    std::shared_ptr<PerformanceQualityConfigProviderService> configProviderService;
    std::optional<AppliedQuality> lastApplied_;
};

}  // namespace Game
