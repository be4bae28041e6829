#pragma once

#include <memory>
#include <vector>

#include "game/framework/systems/ISystems.h"

namespace Dalvo {

// An ordered set of systems: the order of Add is the order in which every hook runs. Named
// sub-cascades derive from it and add their systems in their constructor; adding one to another
// cascade moves its systems over, so a sub-cascade is only a builder. The cascade owns its
// systems; a system in several lists is one object, released when the last list lets go.
class SystemsCascadeData {
public:
    SystemsCascadeData() = default;
    virtual ~SystemsCascadeData() = default;
    SystemsCascadeData(const SystemsCascadeData&) = delete;
    SystemsCascadeData& operator=(const SystemsCascadeData&) = delete;
    SystemsCascadeData(SystemsCascadeData&&) = default;
    SystemsCascadeData& operator=(SystemsCascadeData&&) = default;

    // Into every list whose hook the system implements (no duplicate check).
    void Add(const std::shared_ptr<IBaseSystem>& newSystem);
    // Appends the other cascade's lists to these, in order, and empties it.
    void Add(SystemsCascadeData& newCascade);
    void Add(SystemsCascadeData&& newCascade) { Add(newCascade); }

    // Makes a system of type T from the arguments and adds it; returns it for the caller's setup.
    template <typename T, typename... Args>
    std::shared_ptr<T> Emplace(Args&&... args) {
        auto system = std::make_shared<T>(std::forward<Args>(args)...);
        Add(std::static_pointer_cast<IBaseSystem>(system));
        return system;
    }

    void Clear();

    std::vector<std::shared_ptr<IExecuteSystem>> ExecuteSystems;
    std::vector<std::shared_ptr<IInitializeSystem>> InitializeSystems;
    std::vector<std::shared_ptr<ITearDownSystem>> TearDownSystems;
    std::vector<std::shared_ptr<ICleanupSystem>> CleanupSystems;
};

}  // namespace Dalvo
