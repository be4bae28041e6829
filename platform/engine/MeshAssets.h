#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"

namespace Engine {

// Meshes by resource name. The primitives are built in, each centred on its origin and one unit
// across: "Primitives/Box" (a cube), "Primitives/Sphere", "Primitives/Capsule" (one unit wide and
// two high, along y), "Primitives/Cylinder" (one unit wide and two high, along y) and
// "Primitives/Quad" (one unit square in the xy plane, facing -z). Any other name is a Wavefront
// .obj file under the resources ("Meshes/Pin" is Meshes/Pin.obj), read on the first ask and then
// shared; its faces are made triangles, and a face's material's diffuse colour (from the .mtl file
// beside it) becomes its vertices' colour. Main thread only.
class MeshAssets {
public:
    // The shared mesh, or none with the reason in `error` (a missing file, a malformed one, an
    // .obj without faces). A failure is not remembered: the next ask reads again.
    static Ref<Mesh> Load(std::string_view name, std::string& error);
};

}  // namespace Engine
