/*
 * Sorts systems into one list per hook and joins whole cascades, keeping the order of adding. Add
 * tests a system against four hook types, so one object may land in several lists, or in none, and
 * then the cascade does not keep it alive.
 */
#include "game/framework/systems/SystemsCascadeData.h"

namespace Dalvo {

namespace {

template <typename Hook>
void AddIfImplemented(std::vector<std::shared_ptr<Hook>>& list, const std::shared_ptr<IBaseSystem>& system) {
    // The aliasing shared_ptr constructor points at the hook but shares the system's reference
    // count.
    if (auto* hook = dynamic_cast<Hook*>(system.get())) list.emplace_back(system, hook);
}

template <typename Hook>
void MoveAll(std::vector<std::shared_ptr<Hook>>& into, std::vector<std::shared_ptr<Hook>>& from) {
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

}  // namespace

void SystemsCascadeData::Add(const std::shared_ptr<IBaseSystem>& newSystem) {
    if (!newSystem) return;
    AddIfImplemented(ExecuteSystems, newSystem);
    AddIfImplemented(InitializeSystems, newSystem);
    AddIfImplemented(TearDownSystems, newSystem);
    AddIfImplemented(CleanupSystems, newSystem);
}

void SystemsCascadeData::Add(SystemsCascadeData& newCascade) {
    // Adding a cascade to itself would insert a vector's own range into it and then clear
    // everything.
    if (&newCascade == this) return;
    MoveAll(ExecuteSystems, newCascade.ExecuteSystems);
    MoveAll(InitializeSystems, newCascade.InitializeSystems);
    MoveAll(TearDownSystems, newCascade.TearDownSystems);
    MoveAll(CleanupSystems, newCascade.CleanupSystems);
}

void SystemsCascadeData::Clear() {
    ExecuteSystems.clear();
    InitializeSystems.clear();
    TearDownSystems.clear();
    CleanupSystems.clear();
}

}  // namespace Dalvo
