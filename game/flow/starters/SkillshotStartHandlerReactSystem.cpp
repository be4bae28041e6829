/*
 * Starts a solo run from the last skillshot request of a pass. StartSkillshot builds the player's
 * side, with PrescribedEquipment turning the event's eq text into an inventory, then registers the
 * record, fires the start request and reports the run to analytics.
 */
#include "game/flow/starters/SkillshotStartHandlerReactSystem.h"

#include "backend/userdata/IUserDataService.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/Json.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/flow/starters/MatchStartRecords.h"
#include "game/services/equipment/ComponentsService.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Game {

using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::MatchUserData;

namespace {

// Only logs. The fallback itself comes from PrescribedEquipment, which leaves its inventory empty
// on these paths and then has it filled.
void ReportUnreadable(const std::string& why) {
    Halvoran::Log::Error("SkillshotStartHandlerReactSystem: the mode's equipment can't be read (" + why +
                         "); the run is played in the player's own equipment.");
}

}  // namespace

SkillshotStartHandlerReactSystem::SkillshotStartHandlerReactSystem(Dalvo::IEventBus* bus,
                                                                   Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer_(container) {}

void SkillshotStartHandlerReactSystem::Initialize() {
    if (!diContainer_) return;
    componentsService_ = diContainer_->GetReference<ComponentsService>();
    userDataService_ = diContainer_->GetReference<Halvoran::GameBackend::IUserDataService>();
    analytics_ = diContainer_->GetReference<AnalyticsEventsWrapper>();
}

void SkillshotStartHandlerReactSystem::Execute(Events& events) {
    // The whole batch is marked before one event is used: of three requests in a pass the first
    // two are dropped and the third runs. The call to back() needs at least one event in the
    // batch.
    Dalvo::MarkDestroyed(events);
    StartSkillshot(*events.back());
}

void SkillshotStartHandlerReactSystem::StartSkillshot(const SkillshotStartEvent& skillshotEvent) {
    if (!diContainer_) return;
    auto startData = std::make_shared<GameplayPlayersStartData>();
    startData->playerData->userData =
        std::make_shared<MatchUserData>(MatchStartRecords::LocalMatchUserData(userDataService_.get()));
    startData->playerData->inventoryData = std::make_shared<InventoryUserData>(PrescribedEquipment(skillshotEvent.eq));
    // A run has no opponent: that side keeps its empty defaults.
    startData->IsSolo = true;
    MatchStartRecords::Register(*diContainer_, startData);

    auto request = std::make_shared<StartGameRequestEvent>();
    request->ArenaId = skillshotEvent.arenaId;
    request->startingNo = 0;
    request->gameModeName = GameModeNames::Skillshot;
    request->forcePlayerStart = true;
    if (eventBus) eventBus->Fire(request);
    // A missing analytics service costs only this report; the start request has already been
    // fired.
    if (analytics_) analytics_->SkillshotStart(skillshotEvent.premium, skillshotEvent.modeName);
}

InventoryUserData SkillshotStartHandlerReactSystem::PrescribedEquipment(const std::string& eq) const {
    using Halvoran::Serialization::Json::Json;
    InventoryUserData equipment;
    // The prescription is outside data: one that cannot be read leaves every slot to the
    // player's own equipment rather than starting a run without balls.
    try {
        // The inventory is assigned only after the whole text has been read, so an exception
        // part-way leaves it with no slot set. A null result, text that gives no inventory, is
        // reported like the two exceptions.
        if (const auto prescribed = Json::DeserializeFromString<InventoryUserData>(eq))
            equipment = *prescribed;
        else
            ReportUnreadable("no inventory in \"" + eq + "\"");
    } catch (const Halvoran::Serialization::Json::InvalidJsonFormatException& error) {
        ReportUnreadable(error.Message());
    } catch (const Halvoran::InvalidCastException& error) {
        ReportUnreadable(error.Message());
    }
    // Runs after success and after all three failures, and has to follow the parsing, since the
    // assignment above would overwrite slots filled earlier. Without the service the open slots
    // stay open.
    if (componentsService_) componentsService_->FillEmptyInventoryDataWithUserCurrentEq(equipment);
    return equipment;
}

}  // namespace Game
