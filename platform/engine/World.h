#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

// The one store of scene objects: it owns the scenes and every game object, carries out
// destruction, and keeps the list of running behaviours that the frame loop walks. Main thread
// only, like everything that touches scene objects.
//
// Destroyed objects are released only at the end of a frame (or at Reset), never while a
// callback may still be on the stack, so engine code iterating plain pointers stays safe; their
// handles turn false at once.
class World {
public:
    static constexpr std::string_view DefaultFirstSceneName = "Main";
    static constexpr std::string_view DontDestroyOnLoadSceneName = "DontDestroyOnLoad";

    static World& Instance();

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The scene new objects go to. Before the loop starts it is the first scene, not yet loaded.
    Scene& ActiveScene() { return *activeScene_; }
    // The scene of objects marked DontDestroyOnLoad, created on first use.
    Scene& DontDestroyOnLoadScene();
    std::vector<Scene*> Scenes() const;
    Scene* FindScene(std::string_view name) const;
    void MarkLoaded(Scene& scene) { scene.loaded_ = true; }

    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t RunningBehaviourCount() const { return running_.size() - holes_; }

    // Called by the frame loop: ends the frame's deferred destructions (repeatedly, since
    // OnDestroy may destroy more) and releases what was destroyed.
    void EndOfFrame();
    // Destroys every object at once with the usual OnDisable / OnDestroy calls (application
    // shut-down).
    void DestroyAll();
    // Drops every object and scene without calling anyone: a fresh world for the next test.
    void Reset();

    // Walks the running behaviours in the order they started running. Behaviours that start
    // running during the walk are not visited; ones that stop are skipped.
    template <typename Visit>
    void ForEachRunning(Visit&& visit) {
        PassScope scope(*this);
        const std::size_t count = running_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* behaviour = running_[i]) visit(*behaviour);
    }

    // Runs Start for every running behaviour that has not started yet, until none is left.
    void RunPendingStarts();

private:
    friend class Object;
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class SceneManager;

    World();

    struct PassScope {
        explicit PassScope(World& world);
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;
        World& world_;
    };

    Ref<GameObject> CreateGameObject(std::string name);
    // Puts a specialised transform in the place of the object's plain one.
    void ReplaceTransform(GameObject& object, std::shared_ptr<Transform> replacement);
    void Destroy(Object& object);
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(Object& object);
    void DestroyGameObject(GameObject& root);
    void DestroyComponent(Component& component);
    void Bury(std::shared_ptr<Object> object);

    void AddRunning(Behaviour& behaviour);
    void RemoveRunning(Behaviour& behaviour);
    void CompactRunning();

    Scene& AddScene(std::string name);
    static void Detach(GameObject& object);
    static void AttachAsRoot(GameObject& object, Scene& scene);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyOnLoadScene_ = nullptr;
    int nextSceneHandle_ = 1;

    std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> objects_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::shared_ptr<Object>> graveyard_;

    std::vector<Behaviour*> running_;
    std::size_t holes_ = 0;
    int passDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
};

}  // namespace Engine
