#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Halvoran::UI {

class Window;

// Marks the windows a scene brings along: the first windows under this object, one per direct
// child. They wait inactive until the UI service collects them.
class WindowGroup : public ::Engine::Behaviour {
public:
    std::vector<::Engine::Ref<Window>> GetWindows() const;

protected:
    void Awake() override;
};

// Marks scene objects that only carried windows: destroyed once the scene's windows were
// collected.
class PurgeableUIHierarchy : public ::Engine::Behaviour {
public:
    void Purge();
};

}  // namespace Halvoran::UI
