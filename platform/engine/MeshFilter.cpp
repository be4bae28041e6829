/*
 * Keeps a filter's mesh and its resource name in step, resolving names through MeshAssets.
 */
#include "platform/engine/MeshFilter.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshAssets.h"

namespace Engine {

void MeshFilter::SetSharedMesh(Ref<Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshName_.clear();
}

void MeshFilter::SetMeshName(std::string name) {
    if (name.empty()) {
        SetSharedMesh({});
        return;
    }
    std::string error;
    Ref<Mesh> mesh = MeshAssets::Load(name, error);
    if (!mesh) throw Halvoran::ArgumentException("The mesh '" + name + "' cannot be used: " + error + ".", "name");
    mesh_ = std::move(mesh);
    meshName_ = std::move(name);
}

void MeshFilter::CloneTo(GameObject& copy) const {
    // Writes both fields directly: SetSharedMesh would drop the name, and SetMeshName with a
    // code-made mesh's empty name would clear the mesh.
    auto twin = copy.AddComponent<MeshFilter>();
    twin->mesh_ = mesh_;
    twin->meshName_ = meshName_;
}

}  // namespace Engine
