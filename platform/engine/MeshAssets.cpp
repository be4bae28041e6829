#include "platform/engine/MeshAssets.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <tiny_obj_loader.h>

#include "platform/engine/AssetCache.h"
#include "platform/engine/Resources.h"

namespace Engine {

namespace {

constexpr std::string_view PrimitivesFolder = "Primitives/";
constexpr float Pi = std::numbers::pi_v<float>;

// Builds a mesh of smooth-shaded parts. Every triangle is wound so that (b - a) x (c - a)
// points to the side its vertices' normals point to, the side that is drawn; the engine's
// left-handed axes make that the clockwise order seen from the front.
class Builder {
public:
    explicit Builder(Mesh& mesh) : mesh_(mesh) {}

    int Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        mesh_.vertices.push_back(position);
        mesh_.normals.push_back(normal);
        mesh_.uv.push_back(uv);
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }

    // A triangle without area (a pole of a sphere) is left out.
    void Triangle(int a, int b, int c) {
        const auto at = [this](int i) { return mesh_.vertices[static_cast<std::size_t>(i)]; };
        const glm::vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
        if (glm::dot(face, face) < 1e-14f) return;
        const glm::vec3 outward = mesh_.normals[static_cast<std::size_t>(a)] + mesh_.normals[static_cast<std::size_t>(b)] +
                                  mesh_.normals[static_cast<std::size_t>(c)];
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
    }

    // A flat square face around its centre: `right` and `up` are half its sides, seen from the
    // side the normal points to, and the texture's axes.
    void Square(const glm::vec3& centre, const glm::vec3& right, const glm::vec3& up, const glm::vec3& normal) {
        const int a = Vertex(centre - right - up, normal, {0.0f, 0.0f});
        const int b = Vertex(centre + right - up, normal, {1.0f, 0.0f});
        const int c = Vertex(centre + right + up, normal, {1.0f, 1.0f});
        const int d = Vertex(centre - right + up, normal, {0.0f, 1.0f});
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // One point of a profile turned about the y axis: its distance from the axis, height, the
    // profile's normal in the (radius, height) plane and the texture's v.
    struct ProfilePoint {
        float radius;
        float y;
        glm::vec2 normal;
        float v;
    };

    // The surface swept by a profile given from bottom to top.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        const int rowLength = segments + 1;  // the seam repeats for the texture's wrap
        const int first = static_cast<int>(mesh_.vertices.size());
        for (const ProfilePoint& point : profile) {
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float angle = u * 2.0f * Pi;
                const glm::vec3 around(std::cos(angle), 0.0f, std::sin(angle));
                const glm::vec3 normal = glm::normalize(around * point.normal.x + glm::vec3(0.0f, point.normal.y, 0.0f));
                Vertex(around * point.radius + glm::vec3(0.0f, point.y, 0.0f), normal, {u, point.v});
            }
        }
        for (std::size_t row = 0; row + 1 < profile.size(); ++row) {
            const int lower = first + static_cast<int>(row) * rowLength;
            const int upper = lower + rowLength;
            for (int s = 0; s < segments; ++s) {
                Triangle(lower + s, upper + s, upper + s + 1);
                Triangle(lower + s, upper + s + 1, lower + s + 1);
            }
        }
    }

    // A flat disc facing up or down at height y.
    void Disc(float radius, float y, bool up, int segments) {
        const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
        const int centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        const int first = static_cast<int>(mesh_.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Pi;
            const glm::vec2 around(std::cos(angle), std::sin(angle));
            Vertex({around.x * radius, y, around.y * radius}, normal, around * 0.5f + 0.5f);
        }
        for (int s = 0; s < segments; ++s) Triangle(centre, first + s, first + s + 1);
    }

private:
    Mesh& mesh_;
};

// A quarter or half circle of the profile: from `from` to `to` radians above the equator.
void AddArc(std::vector<Builder::ProfilePoint>& profile, float radius, float centreY, float from, float to, int steps,
            float vFrom, float vTo) {
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float angle = from + (to - from) * t;
        const glm::vec2 normal(std::cos(angle), std::sin(angle));
        profile.push_back({radius * normal.x, centreY + radius * normal.y, normal, vFrom + (vTo - vFrom) * t});
    }
}

constexpr int RoundSegments = 32;
constexpr int ArcSteps = 8;

void BuildBox(Builder& builder) {
    const glm::vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& normal : axes) {
        const glm::vec3 up = normal.y != 0.0f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
        // Seen from outside, the texture's right is the normal turned towards its up.
        const glm::vec3 right = glm::cross(normal, up);
        builder.Square(normal * 0.5f, right * 0.5f, up * 0.5f, normal);
    }
}

void BuildSphere(Builder& builder) {
    std::vector<Builder::ProfilePoint> profile;
    AddArc(profile, 0.5f, 0.0f, -Pi / 2.0f, Pi / 2.0f, 2 * ArcSteps, 0.0f, 1.0f);
    builder.Lathe(profile, RoundSegments);
}

void BuildCapsule(Builder& builder) {
    std::vector<Builder::ProfilePoint> profile;
    AddArc(profile, 0.5f, -0.5f, -Pi / 2.0f, 0.0f, ArcSteps, 0.0f, 0.25f);
    AddArc(profile, 0.5f, 0.5f, 0.0f, Pi / 2.0f, ArcSteps, 0.75f, 1.0f);
    builder.Lathe(profile, RoundSegments);
}

void BuildCylinder(Builder& builder) {
    builder.Lathe({{0.5f, -1.0f, {1.0f, 0.0f}, 0.0f}, {0.5f, 1.0f, {1.0f, 0.0f}, 1.0f}}, RoundSegments);
    builder.Disc(0.5f, 1.0f, true, RoundSegments);
    builder.Disc(0.5f, -1.0f, false, RoundSegments);
}

void BuildQuad(Builder& builder) {
    builder.Square({0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f});
}

const std::map<std::string, void (*)(Builder&), std::less<>>& Primitives() {
    static const std::map<std::string, void (*)(Builder&), std::less<>> primitives{
        {"Box", BuildBox}, {"Sphere", BuildSphere}, {"Capsule", BuildCapsule},
        {"Cylinder", BuildCylinder}, {"Quad", BuildQuad}};
    return primitives;
}

// Whether the .obj names a material library; the library read is always the .mtl beside it,
// whatever name the file gives, so that a file cannot send the reader elsewhere.
bool NamesMaterialLibrary(const std::string& obj) {
    std::size_t at = 0;
    while (at < obj.size()) {
        const std::size_t end = obj.find('\n', at);
        const std::size_t start = obj.find_first_not_of(" \t", at);
        if (start != std::string::npos && obj.compare(start, 6, "mtllib") == 0) return true;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

// The .obj's faces as the engine's triangles: a corner of a face becomes one vertex per distinct
// position, normal, texture coordinate and material. Positions are taken in the engine's axes as
// written. None, with the reason in `error`, for a file it cannot use.
Ref<Mesh> ReadObj(std::string_view name, std::string& error) {
    const std::string file(name);
    const auto obj = Resources::LoadText(name, ".obj");
    if (!obj) {
        error = "there is no " + file + ".obj";
        return {};
    }
    std::string mtl;
    if (NamesMaterialLibrary(*obj)) {
        const auto library = Resources::LoadText(name, ".mtl");
        if (!library) {
            error = file + ".obj names materials, but there is no " + file + ".mtl";
            return {};
        }
        mtl = *library;
    }
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(*obj, mtl, config)) {
        error = reader.Error();
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
        error = file + ".obj cannot be read: " + error;
        return {};
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    const auto& materials = reader.GetMaterials();
    const auto positionCount = static_cast<int>(attrib.vertices.size() / 3);
    const auto normalCount = static_cast<int>(attrib.normals.size() / 3);
    const auto uvCount = static_cast<int>(attrib.texcoords.size() / 2);

    // Checked whole before the mesh is made, so that a broken file leaves no asset behind.
    bool allNormals = true;
    bool anyUv = false;
    std::size_t faceCount = 0;
    for (const auto& shape : reader.GetShapes()) {
        faceCount += shape.mesh.num_face_vertices.size();
        for (const tinyobj::index_t& index : shape.mesh.indices) {
            if (index.vertex_index < 0 || index.vertex_index >= positionCount || index.normal_index >= normalCount ||
                index.texcoord_index >= uvCount) {
                error = file + ".obj has a face corner outside its lists";
                return {};
            }
            allNormals = allNormals && index.normal_index >= 0;
            anyUv = anyUv || index.texcoord_index >= 0;
        }
    }
    if (faceCount == 0) {
        error = file + ".obj has no faces";
        return {};
    }

    Ref<Mesh> mesh = Mesh::Create(AssetNameOf(name));
    std::map<std::tuple<int, int, int, int>, int> corners;
    for (const auto& shape : reader.GetShapes()) {
        const tinyobj::mesh_t& faces = shape.mesh;
        for (std::size_t face = 0; face < faces.num_face_vertices.size(); ++face) {
            const int material = face < faces.material_ids.size() ? faces.material_ids[face] : -1;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const tinyobj::index_t& index = faces.indices[face * 3 + corner];
                const auto key = std::make_tuple(index.vertex_index, allNormals ? index.normal_index : -1,
                                                 index.texcoord_index, material);
                const auto [found, added] = corners.try_emplace(key, static_cast<int>(mesh->vertices.size()));
                mesh->triangles.push_back(found->second);
                if (!added) continue;
                const auto v = static_cast<std::size_t>(index.vertex_index) * 3;
                mesh->vertices.emplace_back(attrib.vertices[v], attrib.vertices[v + 1], attrib.vertices[v + 2]);
                if (allNormals) {
                    const auto n = static_cast<std::size_t>(index.normal_index) * 3;
                    mesh->normals.push_back(
                        glm::normalize(glm::vec3(attrib.normals[n], attrib.normals[n + 1], attrib.normals[n + 2])));
                }
                if (anyUv) {
                    const auto t = static_cast<std::size_t>(index.texcoord_index) * 2;
                    mesh->uv.push_back(index.texcoord_index < 0 ? glm::vec2(0.0f)
                                                                : glm::vec2(attrib.texcoords[t], attrib.texcoords[t + 1]));
                }
                Color color = Color::White();
                if (material >= 0 && static_cast<std::size_t>(material) < materials.size()) {
                    const tinyobj::material_t& diffuse = materials[static_cast<std::size_t>(material)];
                    color = Color{diffuse.diffuse[0], diffuse.diffuse[1], diffuse.diffuse[2], diffuse.dissolve};
                }
                mesh->colors.push_back(color);
            }
        }
    }
    return mesh;
}

}  // namespace

Ref<Mesh> MeshAssets::Load(std::string_view name, std::string& error) {
    if (Ref<Mesh> kept = AssetCache<Mesh>::Find(name)) return kept;
    Ref<Mesh> mesh;
    if (name.starts_with(PrimitivesFolder)) {
        const auto primitive = Primitives().find(name.substr(PrimitivesFolder.size()));
        if (primitive == Primitives().end()) {
            error = "there is no built-in mesh " + std::string(name);
            return {};
        }
        mesh = Mesh::Create(AssetNameOf(name));
        Builder builder(*mesh);
        primitive->second(builder);
    } else {
        mesh = ReadObj(name, error);
        if (!mesh) return {};
    }
    AssetCache<Mesh>::Keep(std::string(name), mesh);
    return mesh;
}

}  // namespace Engine
