#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

// Vertex data as lists indexed together: positions, normals, colours and texture coordinates,
// and the triangles as three vertex indexes each. A list left empty is not given: no normals
// means the drawing works them out from the triangles, no colours means white. Headless nothing uploads it; code that builds or
// reworks geometry keeps it here. An asset: kept until destroyed. Main thread only.
class Mesh final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    explicit Mesh(CreationKey) {}
    static Ref<Mesh> Create(std::string name = {});

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;

    void Clear() {
        vertices.clear();
        normals.clear();
        colors.clear();
        uv.clear();
        triangles.clear();
    }
};

}  // namespace Engine
