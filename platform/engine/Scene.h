#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

class GameObject;

// One scene of the world: a named set of root objects. Every game object belongs to exactly
// one scene, that of its root. The world owns the scenes and the objects; a scene only keeps
// its roots in order.
class Scene {
public:
    Scene(int handle, std::string name, std::string path);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int Handle() const { return handle_; }
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    bool IsLoaded() const { return loaded_; }

    std::size_t RootCount() const { return roots_.size(); }
    std::vector<Ref<GameObject>> GetRootGameObjects() const;

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    friend class SceneManager;

    int handle_;
    std::string name_;
    std::string path_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace Engine
