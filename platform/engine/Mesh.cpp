/*
 * Makes named meshes and passes each through KeepAsset before the caller gets it.
 */
#include "platform/engine/Mesh.h"

#include <memory>
#include <utility>

namespace Engine {

Ref<Mesh> Mesh::Create(std::string name) {
    auto mesh = std::make_shared<Mesh>(CreationKey{});
    mesh->SetName(std::move(name));
    return KeepAsset(std::move(mesh));
}

}  // namespace Engine
