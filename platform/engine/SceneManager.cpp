/*
 * Loads, unloads and activates scenes in the world's scene list. A load first resolves a name to a
 * SceneSource, a copy of what the registry or the resources offer, and then either goes straight
 * to Activate or waits as an operation in the session's queue. The session steps the front
 * operation once per late update, and queued loads end in the same Activate as immediate ones.
 * Scenes that leave the world move into the session, so references held by operations and event
 * handlers stay valid until the session ends. The registry is separate static state and outlives
 * sessions.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

struct Definition {
    std::string name;
    SceneManager::SceneBuilder builder;
    SceneTiming timing;
};

// An entry's position in the list is its build index, so RegisterScene replaces entries in place
// and they are removed only all together.
struct Registry {
    std::vector<Definition> scenes;
    SceneManager::ResourceSceneBuilder resourceBuilder;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Everything a load needs, taken when the load is asked for.
struct SceneSource {
    std::string name;
    // Empty for a registered scene that has neither a builder nor a template; Activate then skips
    // the building step and the scene still counts as loaded.
    SceneManager::SceneBuilder builder;
    SceneTiming timing;
};

// Builds the scene from its template: every top-level object of "Scenes/<name>", loaded when
// the scene is activated. A template that does not load fails the builder, which is logged.
SceneManager::SceneBuilder TemplateBuilder(std::string path) {
    // The template is read when the builder runs, not when the load is asked for, so the Exists
    // check made in FindSource does not guarantee that this load succeeds.
    return [path = std::move(path)](Scene&) {
        TemplateLoadResult loaded = Templates::Load(path);
        if (!loaded) throw Halvoran::InvalidOperationException(loaded.error);
        Templates::InstantiateAll(*loaded.value);
    };
}

std::string ScenePath(std::string_view name) { return std::string(SceneManager::SceneResourceFolder) + std::string(name); }

// Looks in the registry first, then asks the resource scene builder when one is set, and otherwise
// falls back to the template. The result is a copy, so registering the name again or clearing the
// registry does not affect a load already asked for.
std::optional<SceneSource> FindSource(std::string_view name) {
    auto& registry = TheRegistry();
    for (const Definition& definition : registry.scenes) {
        if (definition.name != name) continue;
        SceneSource source{definition.name, definition.builder, definition.timing};
        // A registered scene without a builder turns to its template even when a resource scene
        // builder is set. Without a template the builder stays empty, which is not an error.
        if (!source.builder && Resources::Exists(ScenePath(name))) source.builder = TemplateBuilder(ScenePath(name));
        return source;
    }
    // No registered scene has an empty name, and going on would look up the bare folder prefix as
    // a resource.
    if (name.empty()) return std::nullopt;
    if (registry.resourceBuilder) {
        // The descriptor is fetched now and captured by the builder, so a missing one is reported
        // to the caller at once. The template is not tried as a second choice in that case.
        auto descriptor = Resources::LoadTextAsset(ScenePath(name));
        if (!descriptor) return std::nullopt;
        return SceneSource{std::string(name),
                           [build = registry.resourceBuilder, descriptor](Scene& scene) { build(*descriptor, scene); },
                           {}};
    }
    if (!Resources::Exists(ScenePath(name))) return std::nullopt;
    return SceneSource{std::string(name), TemplateBuilder(ScenePath(name)), {}};
}

void LogUnknownScene(std::string_view name) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it is neither in the scene registry nor a scene resource.");
}

void LogUnknownBuildIndex(int buildIndex) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because the scene registry holds " +
                    std::to_string(TheRegistry().scenes.size()) + " scenes.");
}

// Base of the queued loads and unloads. It remembers the frame of the request so that the session
// can hold back the first step until a later frame.
class SceneOperation : public AsyncOperation {
public:
    explicit SceneOperation(std::int64_t requestedFrame) : requestedFrame_(requestedFrame) {}
    std::int64_t RequestedFrame() const { return requestedFrame_; }
    // One frame's work; true once the operation has finished.
    virtual bool Step() = 0;
    // Lets the session finish an operation whose Step threw, so that it does not stay pending.
    void Abandon() { Finish(); }

private:
    std::int64_t requestedFrame_;
};

}  // namespace

struct SceneManager::Internal {
    // The loop's session: the pending operations, the scenes taken out of the world (their
    // objects may still point at them until the frame ends, and callers may hold them), and the
    // events. It lives in the loop's late-update handler, so PlayerLoop::Reset, which clears
    // the handlers together with the world, ends it.
    struct Session {
        std::deque<std::shared_ptr<SceneOperation>> queue;
        std::vector<std::unique_ptr<Scene>> retired;
        Halvoran::Event<Scene&, LoadSceneMode> loaded;
        Halvoran::Event<Scene&> unloaded;
        Halvoran::Event<Scene&, Scene&> activeChanged;

        void Step() {
            if (queue.empty()) return;
            // This shared pointer keeps the operation alive through the step and its removal from
            // the queue, even when the caller has dropped its own.
            std::shared_ptr<SceneOperation> operation = queue.front();
            // An operation asked for in frame 10 takes its first step in frame 11 at the earliest,
            // even if it was queued before frame 10's late update ran.
            if (Time::FrameCount() <= operation->RequestedFrame()) return;
            // Stays true when Step throws, because the assignment below is then never completed,
            // so the failed operation is removed as well.
            bool finished = true;
            try {
                finished = operation->Step();
            } catch (const std::exception& error) {
                // An operation that failed is over; retrying it every frame would block the
                // queue for good.
                Debug::LogException(error);
                operation->Abandon();
            }
            if (finished || operation->IsDone()) std::erase(queue, operation);
        }
    };

    // Holds the session weakly: the late-update handler is the lasting owner, so clearing the
    // handlers destroys the session and the next TheSession call starts a new one.
    static std::weak_ptr<Session>& CurrentSession() {
        static std::weak_ptr<Session> session;
        return session;
    }

    // The plain pointer outlives the temporary lock because the handler still owns the session. It
    // is null when no session has been started or the last one has ended.
    static Session* ExistingSession() { return CurrentSession().lock().get(); }

    static Session& TheSession() {
        if (auto session = CurrentSession().lock()) return *session;
        auto created = std::make_shared<Session>();
        // The handler's captured copy is what keeps the session alive after this function returns.
        PlayerLoop::LateUpdateEvent().Add([created] { created->Step(); });
        CurrentSession() = created;
        return *created;
    }

    static World& TheWorld() { return World::Instance(); }

    static bool IsDontDestroyOnLoad(const Scene& scene) { return TheWorld().dontDestroyOnLoadScene_ == &scene; }

    static bool IsInWorld(const Scene& scene) {
        const auto& scenes = TheWorld().scenes_;
        return std::any_of(scenes.begin(), scenes.end(), [&](const auto& held) { return held.get() == &scene; });
    }

    static std::vector<Scene*> LoadedScenes() {
        std::vector<Scene*> loaded;
        for (const auto& scene : TheWorld().scenes_)
            if (scene->loaded_ && !IsDontDestroyOnLoad(*scene)) loaded.push_back(scene.get());
        return loaded;
    }

    // Reads the scene's own flag first, so the reference must point at a living Scene. Scenes
    // already unloaded in this session qualify, since the session keeps them, and they give false.
    static bool IsLoadedScene(const Scene& scene) {
        return scene.loaded_ && !IsDontDestroyOnLoad(scene) && IsInWorld(scene);
    }

    static void RaiseActiveChanged(Scene& previous, Scene& next) {
        Debug::CatchAndLog(nullptr, [&] { TheSession().activeChanged.Invoke(previous, next); });
    }

    // Moves ownership from the world to the session without moving the Scene itself, so its
    // address stays the same. A scene the world does not hold is ignored.
    static void Retire(Scene& scene) {
        auto& scenes = TheWorld().scenes_;
        auto held = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
        if (held == scenes.end()) return;
        TheSession().retired.push_back(std::move(*held));
        scenes.erase(held);
    }

    // Destroys the scene's objects and takes it out of the world. The active scene hands over
    // to the first other loaded scene first, so objects made by OnDestroy handlers land there.
    static void UnloadNow(Scene& scene) {
        World& world = TheWorld();
        // Stays null when the scene is not the active one or no other loaded scene exists; no
        // change of the active scene is announced then.
        Scene* handedOver = nullptr;
        if (world.activeScene_ == &scene) {
            for (Scene* other : LoadedScenes())
                if (other != &scene) {
                    handedOver = other;
                    break;
                }
            if (handedOver) world.activeScene_ = handedOver;
        }
        // Walks a copy, because destroying a root can change the scene's own list during the loop.
        const std::vector<GameObject*> roots = scene.roots_;
        for (GameObject* root : roots) Object::DestroyImmediate(root);
        // The flag is cleared and the scene retired before SceneUnloaded is raised, so handlers no
        // longer find it among the loaded scenes but can still read its name through the
        // reference.
        scene.loaded_ = false;
        Retire(scene);
        Debug::CatchAndLog(nullptr, [&] { TheSession().unloaded.Invoke(scene); });
        if (handedOver) RaiseActiveChanged(scene, *handedOver);
    }

    // Carries out a whole load at once, for LoadScene and for the last step of a LoadOperation. In
    // single mode the events come in a fixed order: SceneUnloaded for each old scene, then
    // SceneLoaded, then one ActiveSceneChanged.
    static Scene& Activate(const SceneSource& source, LoadSceneMode mode) {
        World& world = TheWorld();
        Scene& scene = world.AddScene(source.name);
        Scene* previousActive = world.activeScene_;
        if (mode == LoadSceneMode::Single) {
            // The new scene is the active one before the old ones go, so that nothing made while
            // they are destroyed lands in a scene that is about to be dropped.
            world.activeScene_ = &scene;
            // The new scene is already active here, so UnloadNow finds nothing to hand over and
            // raises no ActiveSceneChanged for the old scenes. The DontDestroyOnLoad scene is
            // skipped and keeps its objects.
            for (Scene* old : world.Scenes())
                if (old != &scene && !IsDontDestroyOnLoad(*old)) UnloadNow(*old);
        }
        // Additive mode needs this so that the builder's objects land in the new scene. In single
        // mode it undoes any change that handlers made while the old scenes were destroyed.
        world.activeScene_ = &scene;
        if (source.builder) Debug::CatchAndLog(nullptr, [&] { source.builder(scene); });
        // Set only after the builder, so during building the scene is absent from LoadedScenes and
        // SetActiveScene refuses it. A builder that failed still leaves a loaded scene with
        // whatever it had made.
        scene.loaded_ = true;
        // The builder may itself have unloaded the previously active scene; it is made active
        // again only if the world still holds it. This happens before SceneLoaded, so handlers see
        // the restored scene as active.
        if (mode == LoadSceneMode::Additive && IsInWorld(*previousActive)) world.activeScene_ = previousActive;
        Debug::CatchAndLog(nullptr, [&] { TheSession().loaded.Invoke(scene, mode); });
        // The previous scene may have been retired above, but the session still owns it, so
        // handlers can read it.
        if (mode == LoadSceneMode::Single) RaiseActiveChanged(*previousActive, scene);
        return scene;
    }

    class LoadOperation final : public SceneOperation {
    public:
        LoadOperation(std::int64_t frame, SceneSource source, LoadSceneMode mode)
            : SceneOperation(frame), source_(std::move(source)), mode_(mode) {}

        // With loadFrames 2 and a request in frame 10, an empty queue gives progress 0.45 in frame
        // 11 and 0.9 in frame 12, and activation follows in frame 13. With 0 load frames the first
        // step activates at once and the division is never reached.
        bool Step() override {
            const int frames = std::max(source_.timing.loadFrames, 0);
            if (step_ < frames) {
                ++step_;
                SetProgress(0.9f * static_cast<float>(step_) / static_cast<float>(frames));
                return false;
            }
            // While activation is held back the operation stays at the front of the queue, so
            // those asked for later wait too.
            if (!AllowSceneActivation()) return false;
            Activate(source_, mode_);
            Finish();
            return true;
        }

    private:
        SceneSource source_;
        LoadSceneMode mode_;
        int step_ = 0;
    };

    class UnloadOperation final : public SceneOperation {
    public:
        UnloadOperation(std::int64_t frame, Scene& scene, int frames)
            : SceneOperation(frame), scene_(scene), frames_(frames) {}

        // The step is counted before the comparison, so unloadFrames 0 and 1 both unload on the
        // first step. With 3, progress goes to 1/3, then 2/3, and the third step unloads.
        bool Step() override {
            ++step_;
            if (step_ < frames_) {
                SetProgress(static_cast<float>(step_) / static_cast<float>(frames_));
                return false;
            }
            // The scene may have gone meanwhile (a single-mode load); then there is nothing to do.
            if (IsLoadedScene(scene_)) {
                // Checked again because the count may have dropped since the request. With two
                // scenes loaded, unloads of both can be queued; the first succeeds, and the second
                // then finds one scene left, logs the error and finishes without unloading.
                if (LoadedScenes().size() > 1)
                    UnloadNow(scene_);
                else
                    Debug::LogError("Unloading the last loaded scene '" + scene_.Name() + "' is not supported.");
            }
            Finish();
            return true;
        }

    private:
        // Stays valid: a scene taken out of the world is kept by the session.
        Scene& scene_;
        int frames_;
        int step_ = 0;
    };

    // The queue and the caller share the operation, and the caller sees it only as an
    // AsyncOperation, without Step.
    static std::shared_ptr<AsyncOperation> Enqueue(std::shared_ptr<SceneOperation> operation) {
        TheSession().queue.push_back(operation);
        return operation;
    }

    // Matches by name at the time of the request; a scene missing from the registry, such as one
    // made by CreateScene, gets the default.
    static int UnloadFramesOf(const Scene& scene) {
        for (const Definition& definition : TheRegistry().scenes)
            if (definition.name == scene.Name()) return definition.timing.unloadFrames;
        return DefaultUnloadFrames;
    }
};

// Returns the build index. After registering three names as 0, 1 and 2, registering the second
// again returns 1 and shifts nothing. Bad arguments throw before the registry is touched.
int SceneManager::RegisterScene(std::string name, SceneBuilder builder, SceneTiming timing) {
    if (name.empty()) throw Halvoran::ArgumentException("A registered scene needs a name.", "name");
    if (timing.loadFrames < 0 || timing.unloadFrames < 0)
        throw Halvoran::ArgumentOutOfRangeException("timing", "Scene load and unload frames must not be negative.");
    auto& scenes = TheRegistry().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name != name) continue;
        scenes[i].builder = std::move(builder);
        scenes[i].timing = timing;
        return static_cast<int>(i);
    }
    scenes.push_back({std::move(name), std::move(builder), timing});
    return static_cast<int>(scenes.size() - 1);
}

bool SceneManager::IsSceneRegistered(std::string_view name) {
    const auto& scenes = TheRegistry().scenes;
    return std::any_of(scenes.begin(), scenes.end(), [&](const Definition& d) { return d.name == name; });
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(TheRegistry().scenes.size()); }

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
    const auto& scenes = TheRegistry().scenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) return {};
    return std::string(SceneResourceFolder) + scenes[static_cast<std::size_t>(buildIndex)].name;
}

int SceneManager::GetBuildIndex(const Scene& scene) {
    const auto& scenes = TheRegistry().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == scene.Name()) return static_cast<int>(i);
    return -1;
}

void SceneManager::SetResourceSceneBuilder(ResourceSceneBuilder builder) {
    TheRegistry().resourceBuilder = std::move(builder);
}

// Build indices start again from 0 afterwards. Scenes already loaded and operations already queued
// are not touched.
void SceneManager::ClearSceneRegistry() {
    auto& registry = TheRegistry();
    registry.scenes.clear();
    registry.resourceBuilder = nullptr;
}

int SceneManager::SceneCount() { return static_cast<int>(Internal::LoadedScenes().size()); }

// The index counts loaded scenes with the DontDestroyOnLoad scene left out, so it is neither a
// build index nor a position in the world's list, and it can shift when a scene is unloaded.
Scene* SceneManager::GetSceneAt(int index) {
    const auto loaded = Internal::LoadedScenes();
    if (index < 0 || index >= static_cast<int>(loaded.size())) return nullptr;
    return loaded[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : Internal::LoadedScenes())
        if (scene->Name() == name) return scene;
    return nullptr;
}

// Goes from index to name to loaded scene, so null means either an index outside the registry or a
// registered scene that is not loaded now.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    const auto& scenes = TheRegistry().scenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) return nullptr;
    return GetSceneByName(scenes[static_cast<std::size_t>(buildIndex)].name);
}

Scene& SceneManager::GetActiveScene() { return World::Instance().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!Internal::IsLoadedScene(scene)) {
        Debug::LogError("SetActiveScene failed: scene '" + scene.Name() +
                        "' is not loaded and therefore cannot be set active.");
        return false;
    }
    World& world = World::Instance();
    Scene* previous = world.activeScene_;
    // Choosing the scene that is already active succeeds without raising ActiveSceneChanged.
    if (previous == &scene) return true;
    world.activeScene_ = &scene;
    Internal::RaiseActiveChanged(*previous, scene);
    return true;
}

Scene& SceneManager::CreateScene(std::string name) {
    if (name.empty()) throw Halvoran::ArgumentException("A scene needs a name.", "sceneName");
    // Only loaded scenes are compared, so a name that is merely registered, or whose scene has
    // been unloaded, can be used.
    if (GetSceneByName(name))
        throw Halvoran::ArgumentException("A scene named '" + name + "' is already loaded.", "sceneName");
    Scene& scene = World::Instance().AddScene(std::move(name));
    scene.loaded_ = true;
    return scene;
}

// Every check comes before the object is detached, so a refused move leaves it where it was.
void SceneManager::MoveGameObjectToScene(const Ref<GameObject>& object, Scene& scene) {
    if (!object) throw Halvoran::ArgumentException("The object to move has been destroyed or was never set.", "go");
    if (object->GetTransform().Parent())
        throw Halvoran::ArgumentException("Only root objects can be moved to another scene.", "go");
    if (!Internal::IsLoadedScene(scene))
        throw Halvoran::ArgumentException("Objects can only be moved to a loaded scene ('" + scene.Name() + "' is not).",
                                          "scene");
    // Returning early keeps the object's place among the roots; detaching and attaching it again
    // could change the order.
    if (&object->GetScene() == &scene) return;
    // Detach has to come first, while the object still belongs to its old scene, or it could end
    // up listed as a root of two scenes.
    World::Detach(*object);
    World::AttachAsRoot(*object, scene);
}

// Does not go through the queue: pending operations stay there and run afterwards. A queued unload
// whose scene this call has replaced then finishes without doing anything.
Scene* SceneManager::LoadScene(std::string_view sceneName, LoadSceneMode mode) {
    auto source = FindSource(sceneName);
    if (!source) {
        LogUnknownScene(sceneName);
        return nullptr;
    }
    return &Internal::Activate(*source, mode);
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        LogUnknownBuildIndex(buildIndex);
        return nullptr;
    }
    // Registered names are unique, so passing on the name selects exactly the entry at this index.
    return LoadScene(TheRegistry().scenes[static_cast<std::size_t>(buildIndex)].name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode) {
    auto source = FindSource(sceneName);
    if (!source) {
        LogUnknownScene(sceneName);
        return nullptr;
    }
    // The source moves into the operation, which therefore no longer depends on the registry while
    // it waits.
    return Internal::Enqueue(std::make_shared<Internal::LoadOperation>(Time::FrameCount(), std::move(*source), mode));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        LogUnknownBuildIndex(buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(TheRegistry().scenes[static_cast<std::size_t>(buildIndex)].name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view sceneName) {
    if (Scene* scene = GetSceneByName(sceneName)) return UnloadSceneAsync(*scene);
    Debug::LogError("Scene '" + std::string(sceneName) + "' cannot be unloaded because it is not loaded.");
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    if (Scene* scene = GetSceneByBuildIndex(buildIndex)) return UnloadSceneAsync(*scene);
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " cannot be unloaded because it is not loaded.");
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    // Tested first to give this scene its own message, since IsLoadedScene is false for it as
    // well.
    if (Internal::IsDontDestroyOnLoad(scene)) {
        Debug::LogError("The DontDestroyOnLoad scene cannot be unloaded.");
        return nullptr;
    }
    if (!Internal::IsLoadedScene(scene)) {
        Debug::LogError("Scene '" + scene.Name() + "' cannot be unloaded because it is not loaded.");
        return nullptr;
    }
    // Counts the scenes loaded now and ignores queued operations: an additive load still waiting
    // does not make the only loaded scene unloadable.
    if (Internal::LoadedScenes().size() < 2) {
        Debug::LogError("Unloading the last loaded scene '" + scene.Name() + "' is not supported.");
        return nullptr;
    }
    return Internal::Enqueue(
        std::make_shared<Internal::UnloadOperation>(Time::FrameCount(), scene, Internal::UnloadFramesOf(scene)));
}

// The event accessors start a session when there is none, so handlers can be added before the
// first load. Handlers belong to that session and must be added again after a loop reset.
Halvoran::Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return Internal::TheSession().loaded; }
Halvoran::Event<Scene&>& SceneManager::SceneUnloaded() { return Internal::TheSession().unloaded; }
Halvoran::Event<Scene&, Scene&>& SceneManager::ActiveSceneChanged() { return Internal::TheSession().activeChanged; }

int SceneManager::PendingOperationCount() {
    // Uses ExistingSession so that merely asking for the count does not start a session or add a
    // late-update handler.
    auto* session = Internal::ExistingSession();
    return session ? static_cast<int>(session->queue.size()) : 0;
}

}  // namespace Engine
