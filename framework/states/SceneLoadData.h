#pragma once

#include <cstdint>
#include <string>

#include "framework/properties/Semaphore.h"

namespace Halvoran::States {

// One scene the state service once needed: how many holders need it now, and where it comes
// in the load order.
struct SceneLoadData {
    static constexpr std::int32_t DefaultPriority = 100;

    explicit SceneLoadData(std::string sceneName) : name(std::move(sceneName)) {}

    void ResetPriority() { lastAssignedPriority = DefaultPriority; }

    std::string name;
    Semaphore semaphore;
    std::int32_t lastAssignedPriority = DefaultPriority;
};

}  // namespace Halvoran::States
