#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

template <typename T>
class Ref;

// The base of everything the engine owns: scene objects, components and assets. Objects are
// always created by the engine (GameObject::Create, GameObject::AddComponent, the assets' Create
// and load functions) and owned by it; code keeps them through Ref handles, which turn false
// once the object is destroyed. Not copyable: an object's identity is its instance id.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the process, never reused.
    int GetInstanceID() const { return instanceId_; }

    // True once the destruction has been carried out (not merely requested).
    bool IsDestroyed() const { return destroyed_; }

    // Destroys the object at the end of the current frame (or of the next one when called
    // between frames): until then it keeps running and its handles stay valid. Destroying a
    // game object destroys its children and components. A null or already destroyed object
    // is ignored. A Transform cannot be destroyed on its own.
    static void Destroy(Object* object);
    template <typename T>
    static void Destroy(const Ref<T>& object) {
        Destroy(static_cast<Object*>(object.Get()));
    }
    // Destroys at once, with the same callbacks as the deferred form.
    static void DestroyImmediate(Object* object);
    template <typename T>
    static void DestroyImmediate(const Ref<T>& object) {
        DestroyImmediate(static_cast<Object*>(object.Get()));
    }
    // Keeps a root game object (or the object of a component) alive across scene changes by
    // moving it to the scene that is never unloaded.
    static void DontDestroyOnLoad(Object* object);
    template <typename T>
    static void DontDestroyOnLoad(const Ref<T>& object) {
        DontDestroyOnLoad(static_cast<Object*>(object.Get()));
    }
    // The assets alive now (materials, meshes, textures, clips, bundles): what piles up shows here.
    static std::size_t LiveAssetCount();

protected:
    explicit Object(std::string name = {});

    // Hands a new asset (an object no scene holds: a texture, a bundle) to the engine, which
    // keeps it until it is destroyed, and returns the handle code keeps it by. Assets outlive
    // scene changes and world resets.
    template <typename T>
    static Ref<T> KeepAsset(std::shared_ptr<T> asset) {
        T* kept = asset.get();
        KeepAssetObject(std::move(asset));
        return Ref<T>::From(kept);
    }

private:
    friend class World;

    static void KeepAssetObject(std::shared_ptr<Object> asset);

    std::string name_;
    int instanceId_;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

}  // namespace Engine
