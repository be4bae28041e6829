#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/framework/FirstActiveComponent.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/Component.h"

namespace Dalvo {

// The container, a component of the object that carries it; destroying the object
// deinitializes the container. Types match exactly: an object registered under its own class is
// not found by a lookup for one of its bases, so consumers declare injected fields with the very
// type under which the object is registered.
class DIContainer : public ::Engine::Component, public IDIContainer {
public:
    using IDIContainer::Unregister;

    ~DIContainer() override;

    void Unregister(std::type_index objType, DIContext context) override;
    void ClearContext(DIContext context) override;

    virtual void Initialize();
    // Drops every context.
    virtual void Deinitialize();

    // Set by every change of the registrations; inspection tools clear it once they have looked.
    bool SomethingChanged() const { return somethingChanged_; }
    void SetSomethingChanged(bool value) { somethingChanged_ = value; }

protected:
    DIContainer() = default;

    // The destruction hook.
    void OnDestroy() override;

    void RegisterReference(DIReference reference, DIContext context) override;
    void FetchFields(void* object, const Halvoran::Reflection::TypeInfo& type, DIContext context,
                     bool forceFetch) override;
    void UnfetchFields(void* object, const Halvoran::Reflection::TypeInfo& type) override;
    const DIReference* Lookup(std::type_index type, DIContext context) const override;
    void ForEachReference(DIContext context, const std::function<void(const DIReference&)>& fn) const override;

private:
    struct Context {
        std::vector<DIReference> references;  // registration order, one per exact type
        const DIReference* Find(std::type_index type) const;
    };

    const void* KeyOf(const DIContext& context) const { return context.IsGlobal() ? &emptyObject_ : context.Key(); }
    const Context* FindContext(const void* key) const;

    std::unordered_map<const void*, Context> containerDictionary_;
    // Its address is the key of the global context.
    char emptyObject_ = 0;
    bool somethingChanged_ = false;
};

// The container of one kind that the application reaches from anywhere: the first one
// initialized becomes the instance, and stays it until it is deinitialized or destroyed. While
// none is set, Instance takes the first active container of the kind in the loaded scenes.
template <typename T>
class DIContainerSingleton : public DIContainer {
public:
    ~DIContainerSingleton() override {
        if (instance == this) instance = nullptr;
    }

    // None while no container of this kind is initialized or found in the loaded scenes.
    static IDIContainer* Instance() {
        if (instance && instance->IsDestroyed()) instance = nullptr;
        if (!instance) instance = FindFirstActiveComponent<T>();
        return instance;
    }

    void Initialize() override {
        DIContainer::Initialize();
        if (!instance || instance->IsDestroyed()) instance = this;
    }

    void Deinitialize() override {
        DIContainer::Deinitialize();
        if (instance == this) instance = nullptr;
    }

protected:
    DIContainerSingleton() = default;

private:
    static inline DIContainerSingleton* instance = nullptr;
};

// The application's one container.
class ProjectDIContainer final : public DIContainerSingleton<ProjectDIContainer> {
public:
    ProjectDIContainer() = default;
};

}  // namespace Dalvo
