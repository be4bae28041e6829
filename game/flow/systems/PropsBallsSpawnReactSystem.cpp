/*
 * Fills the ball stand from two sources: spawn events, handled in Execute, and equip
 * notifications, handled in OnComponentChange. Both end in Spawn, which resolves each name to a
 * component, spawns its model and hands that to the stand's fill method for the component's type
 * and the wanted side. The stand is looked up again before each fill if the held one is gone. A
 * missing stand, catalogue or configuration makes a fill do nothing.
 */
#include "game/flow/systems/PropsBallsSpawnReactSystem.h"

#include "game/flow/background/ArenaBackground.h"
#include "game/simulation/factories/BowlingBallFactory.h"

namespace Game {

namespace {

// The fill of one side, or of every slot.
constexpr int AllSlots = -1;
// The player's side maps to the stand's R methods, the opponent's to its L methods.
constexpr int PlayerSide = 0;
constexpr int OpponentSide = 1;

}  // namespace

PropsBallsSpawnReactSystem::PropsBallsSpawnReactSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
    : ReactiveSystem(bus), diContainer_(diContainer) {}

void PropsBallsSpawnReactSystem::Initialize() {
    if (!diContainer_) return;
    componentsService = diContainer_->GetReference<ComponentsService>();
    gameplayConfigs_ = diContainer_->GetReference<GameplayConfigsProviderService>();
    // A stand may not be registered yet; Spawn repeats the lookup, so nothing is lost if this one
    // finds none.
    CheckForNewStandController();
    if (const auto equipment = diContainer_->GetReference<InventoryHelperService>())
        componentEquipped_ = equipment->ComponentEquipped().Subscribe(
            [this](const std::shared_ptr<ComponentData>& component, int slot) { OnComponentChange(component, slot); });
}

// The callback captures this, so equip notifications have to end with the system.
void PropsBallsSpawnReactSystem::TearDown() { componentEquipped_.Reset(); }

void PropsBallsSpawnReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    const auto& last = *events.back();
    // A full list wins over the one-sided lists, which are then ignored. Without it both sides may
    // be filled from the same event, the player's first.
    if (!last.ballsNames.empty()) {
        SpawnBalls(last.ballsNames);
        return;
    }
    if (!last.onlyPlayerBallsNames.empty()) SpawnBalls(true, last.onlyPlayerBallsNames);
    if (!last.onlyOpponentBallsNames.empty()) SpawnBalls(false, last.onlyOpponentBallsNames);
}

void PropsBallsSpawnReactSystem::SpawnBalls(const std::vector<std::string>& ballNames) { Spawn(ballNames, AllSlots); }

void PropsBallsSpawnReactSystem::SpawnBalls(bool onlyPlayerBalls, const std::vector<std::string>& ballNames) {
    Spawn(ballNames, onlyPlayerBalls ? PlayerSide : OpponentSide);
}

void PropsBallsSpawnReactSystem::Spawn(const std::vector<std::string>& ballNames, int side) {
    CheckForNewStandController();
    if (!ballStandController || !componentsService || !gameplayConfigs_) return;
    BowlingBallFactory factory(*gameplayConfigs_);
    using Fill = void (BallStandController::*)(const BallStandController::BallTemplate&);
    // One row for each ball type, with the method for every slot and for each side. Rows pair
    // BallItemTypes entries with methods by index, so reordering that array would put balls into
    // another type's slots.
    struct Fills {
        const char* type;
        Fill all, right, left;
    };
    static constexpr Fills fills[] = {
        {ArenaBackground::BallItemTypes[0], &BallStandController::FillHeavyAll, &BallStandController::FillHeavyR,
         &BallStandController::FillHeavyL},
        {ArenaBackground::BallItemTypes[1], &BallStandController::FillFastAll, &BallStandController::FillFastR,
         &BallStandController::FillFastL},
        {ArenaBackground::BallItemTypes[2], &BallStandController::FillAccuracyAll,
         &BallStandController::FillAccuracyR, &BallStandController::FillAccuracyL},
    };
    for (const auto& name : ballNames) {
        const auto component = componentsService->GetComponent(name);
        // An unknown name is skipped and the rest are still placed. A component whose type matches
        // no row spawns no model.
        if (!component) continue;
        for (const auto& fill : fills) {
            if (component->Type() != fill.type) continue;
            const auto model = factory.SpawnBallSync(component->ItemId());
            // Side -1 takes the method for all slots, 0 the right one and 1 the left one. A heavy
            // ball with side 1 therefore goes to FillHeavyL.
            const Fill chosen = side == AllSlots ? fill.all : side == PlayerSide ? fill.right : fill.left;
            (ballStandController.Get()->*chosen)(model.source);
        }
    }
    // Cleared only after the loop, when the stand has been handed every model as a template.
    factory.Clear();
}

void PropsBallsSpawnReactSystem::CheckForNewStandController() {
    // A stand that still exists is kept, so the container is asked only when the reference is
    // empty or its stand is gone.
    if (ballStandController || !diContainer_) return;
    if (const auto stand = diContainer_->GetReference<BallStandController>())
        ballStandController = ::Engine::Ref<BallStandController>::From(stand.get());
}

// The slot is ignored: an equipped ball fills every slot of its type. Components of other types
// are filtered out here, before any stand lookup.
void PropsBallsSpawnReactSystem::OnComponentChange(const std::shared_ptr<ComponentData>& component, int) {
    if (!component) return;
    for (const char* type : ArenaBackground::BallItemTypes)
        if (component->Type() == type) {
            SpawnBalls(std::vector<std::string>{component->ItemId()});
            return;
        }
}

}  // namespace Game
