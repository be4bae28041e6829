#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"
#include "game/simulation/factories/CancellationSource.h"
#include "game/simulation/factories/ITemplateLoadSource.h"
#include "game/simulation/factories/LoadedTemplate.h"
#include "platform/engine/GameObject.h"

namespace Game {

// Finds the templates a factory builds from, by resource path or remote bundle key, and checks
// that each carries what the factory takes from it; a progress receiver of float values.
class BaseLoader {
public:
    template <typename T>
    using OnLoad = std::function<void(const LoadedTemplate<T>&)>;

    BaseLoader();
    virtual ~BaseLoader() = default;

    virtual void Report(float value) { progress = value; }

    void Clear() { progress = 0.0F; }

    // None (with an error line ending in the path) when there is no template there or it carries
    // no T.
    template <typename T>
    LoadedTemplate<T> LoadResources(const std::string& path) {
        LoadedTemplate<T> loaded = Typed<T>(source_->Load(path));
        if (!loaded) LogNoTemplate(path);
        return loaded;
    }

    // The same over later frames; onLoad (may be empty) hears the result, none included, before
    // the load completes. A cancelled load completes without a result and without onLoad.
    template <typename T>
    std::shared_ptr<TemplateLoad<T>> LoadResourcesAsync(const std::string& path, OnLoad<T> onLoad = {},
                                                        std::shared_ptr<CancellationSource> cancellation = {}) {
        return Start<T>(path, std::move(onLoad), std::move(cancellation), false);
    }

    // As LoadResourcesAsync, from the remote bundles by the key path.
    template <typename T>
    std::shared_ptr<TemplateLoad<T>> LoadRemoteContentAsync(const std::string& path, OnLoad<T> onLoad = {},
                                                            std::shared_ptr<CancellationSource> cancellation = {}) {
        return Start<T>(path, std::move(onLoad), std::move(cancellation), true);
    }

    // Where the templates come from; tests put in a source that answers in an order of theirs.
    void SetSource(std::shared_ptr<ITemplateLoadSource> source);
    const std::shared_ptr<ITemplateLoadSource>& Source() const { return source_; }

    float progress = 0.0F;

private:
    template <typename T>
    static LoadedTemplate<T> Typed(const ::Engine::TemplateLoadResult& result) {
        if (!result.value || result.value->Objects().size() != 1) return {};
        if constexpr (!std::is_same_v<T, ::Engine::GameObject>)
            if (!Carries(*result.value, Halvoran::Reflection::TypeOf<T>())) return {};
        return {result.value};
    }

    template <typename T>
    std::shared_ptr<TemplateLoad<T>> Start(const std::string& path, OnLoad<T> onLoad,
                                           std::shared_ptr<CancellationSource> cancellation, bool remote) {
        auto load = std::make_shared<TemplateLoad<T>>();
        auto answer = [load, path, onLoad = std::move(onLoad), cancellation = std::move(cancellation),
                       remote](const ::Engine::TemplateLoadResult& result) {
            if (CancellationSource::IsCancelled(cancellation)) {
                load->Finish({}, true);
                return;
            }
            LoadedTemplate<T> loaded = Typed<T>(result);
            if (!loaded) remote ? LogNoRemoteTemplate(path) : LogNoTemplate(path);
            if (onLoad) onLoad(loaded);
            load->Finish(std::move(loaded), false);
        };
        if (remote)
            source_->LoadRemoteAsync(path, std::move(answer));
        else
            source_->LoadAsync(path, std::move(answer));
        return load;
    }

    static bool Carries(const ::Engine::ObjectTemplate& objectTemplate, const Halvoran::Reflection::TypeInfo& type);
    static void LogNoTemplate(const std::string& path);
    static void LogNoRemoteTemplate(const std::string& path);

    std::shared_ptr<ITemplateLoadSource> source_;
};

}  // namespace Game
