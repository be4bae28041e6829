#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Game {

// The aiming path's components, the main camera's rig and the engine components its template
// places (the camera and its pointer raycaster).
void RegisterTrajectoryTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
