/*
 * Builds scenes, which start unloaded and without roots, and copies the roots into a new list that
 * callers can keep while the scene changes.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace Engine {

Scene::Scene(int handle, std::string name, std::string path)
    : handle_(handle), name_(std::move(name)), path_(std::move(path)) {}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> roots;
    roots.reserve(roots_.size());
    for (GameObject* root : roots_) roots.push_back(Ref<GameObject>::From(root));
    return roots;
}

}  // namespace Engine
