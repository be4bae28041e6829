#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"

namespace Engine {

// The shape a renderer on the same object draws. Templates name the shape by its resource name
// (see MeshAssets): setting the name loads it, and a name that names no mesh is refused. A copy
// of its object shares its mesh, a mesh made in code included.
class MeshFilter final : public Component, public ICloneableComponent {
public:
    MeshFilter() = default;

    void CloneTo(GameObject& copy) const override;

    const Ref<Mesh>& SharedMesh() const { return mesh_; }
    // A mesh made in code; the name becomes the mesh's own.
    void SetSharedMesh(Ref<Mesh> mesh);

    // The resource name it was loaded from ("Primitives/Box", "Meshes/Pin"); empty for none or a
    // mesh made in code.
    const std::string& MeshName() const { return meshName_; }
    // Loads the named mesh through MeshAssets; an empty name clears it. A name that gives no mesh
    // is an ArgumentException saying why, and leaves the filter as it was.
    void SetMeshName(std::string name);

private:
    Ref<Mesh> mesh_;
    std::string meshName_;
};

}  // namespace Engine
