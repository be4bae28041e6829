#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode {
    // The new scene replaces every other scene of the world, the first scene too when the loop
    // has not loaded it yet (objects kept with DontDestroyOnLoad stay).
    Single = 0,
    // The new scene joins the loaded ones; the active scene stays active.
    Additive = 1,
};

// How many frames a registered scene's asynchronous load (before activation) and unload take;
// 0 or more.
struct SceneTiming {
    int loadFrames = 2;
    int unloadFrames = 1;
};

// Loading and unloading of named scenes. A scene's content comes from the scene registry: code
// registers a scene name (the registration order gives the build indices), with a builder or
// without. A scene is a template: one registered without a builder, and one not registered at
// all, is built from the template resource "Scenes/<name>" (Templates) when there is one, with
// every top-level object of the template (a registered scene without one is empty). A resource
// scene builder, when one is set, builds the unregistered scenes from their resource instead.
//
// The asynchronous forms run over frames, one operation at a time in the order they were asked
// for, each step in the late-update phase of a frame after the one that asked: a load reports
// 0.9 x (step / load frames) while it loads, waits at 0.9 while AllowSceneActivation is false,
// then activates the scene (its objects awake, SceneLoaded is raised) and finishes at 1. An
// unload reports step / unload frames and, on its last step, destroys the scene's objects,
// raises SceneUnloaded and finishes. The synchronous LoadScene does all of that at once.
//
// Everything here belongs to the loop's session: PlayerLoop::Reset, which empties the world,
// also drops the pending operations and the event handlers. The registry stays. Main thread
// only.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene& scene)>;
    using ResourceSceneBuilder = std::function<void(const TextAsset& descriptor, Scene& scene)>;

    static constexpr int DefaultLoadFrames = SceneTiming{}.loadFrames;
    static constexpr int DefaultUnloadFrames = SceneTiming{}.unloadFrames;
    static constexpr std::string_view SceneResourceFolder = "Scenes/";

    // Registry. Registering a name again replaces its builder and timing and keeps its index.
    // The builder creates the scene's objects (GameObject::Create puts them into the scene being
    // built); none makes an empty scene. An empty name is refused (ArgumentException).
    static int RegisterScene(std::string name, SceneBuilder builder = {}, SceneTiming timing = {});
    static bool IsSceneRegistered(std::string_view name);
    static int SceneCountInBuildSettings();
    // "Scenes/<name>" of the registered scene; empty for an index outside the registry.
    static std::string GetScenePathByBuildIndex(int buildIndex);
    // The build index of the scene's name; -1 when the name is not registered.
    static int GetBuildIndex(const Scene& scene);
    static void SetResourceSceneBuilder(ResourceSceneBuilder builder);
    static void ClearSceneRegistry();

    // The loaded scenes (the DontDestroyOnLoad scene is not counted), in load order.
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // The first loaded scene of that name; null when none.
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);

    static Scene& GetActiveScene();
    // The scene new objects go to. False, with an error, for a scene that is not loaded or is
    // the DontDestroyOnLoad scene.
    static bool SetActiveScene(Scene& scene);

    // A new empty scene, loaded at once and added to the loaded ones. An empty name, or one a
    // loaded scene already has, is refused (ArgumentException).
    static Scene& CreateScene(std::string name);
    // Moves a root object and its children into the loaded scene. A child, a destroyed object
    // or a scene that is not loaded is refused (ArgumentException).
    static void MoveGameObjectToScene(const Ref<GameObject>& object, Scene& scene);

    // Loads at once; the loaded scene, or null (with an error) for an unknown name or index.
    static Scene* LoadScene(std::string_view sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    // The operation that loads the scene over the next frames; null, with an error, for an
    // unknown name or index.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view sceneName,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    // The operation that unloads the scene over the next frames; null, with an error, for a
    // scene that is not loaded, the DontDestroyOnLoad scene, or the only loaded scene. When the
    // active scene goes, the first other loaded scene becomes active.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view sceneName);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    // After the scene's objects have awoken (before their Start).
    static Halvoran::Event<Scene&, LoadSceneMode>& SceneLoaded();
    // After the scene's objects have been destroyed; the scene is no longer loaded.
    static Halvoran::Event<Scene&>& SceneUnloaded();
    // The previous and the new active scene.
    static Halvoran::Event<Scene&, Scene&>& ActiveSceneChanged();

    // Asynchronous operations not yet finished.
    static int PendingOperationCount();

private:
    // The part that reaches into the world's scene list.
    struct Internal;
};

}  // namespace Engine
