/*
 * Supplies the parts of BaseLoader that do not depend on the template parameter: the choice of
 * source, the type check on a loaded object and the error lines.
 */
#include "game/simulation/factories/BaseLoader.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "game/simulation/factories/EngineTemplateLoadSource.h"
#include "framework/logging/Log.h"

namespace Game {

BaseLoader::BaseLoader() : source_(std::make_shared<EngineTemplateLoadSource>()) {}

void BaseLoader::SetSource(std::shared_ptr<ITemplateLoadSource> source) {
    // Passing null restores the engine source, so source_ is never empty when a load uses it.
    source_ = source ? std::move(source) : std::make_shared<EngineTemplateLoadSource>();
}

bool BaseLoader::Carries(const ::Engine::ObjectTemplate& objectTemplate, const Halvoran::Reflection::TypeInfo& type) {
    // front() needs a non-empty list; Typed calls this only after finding exactly one object.
    return Halvoran::Engine::TemplateObjectHas(objectTemplate.Objects().front(), type);
}

void BaseLoader::LogNoTemplate(const std::string& path) {
    Halvoran::Log::Error("[BaseLoader] There is no template for path: " + path);
}

void BaseLoader::LogNoRemoteTemplate(const std::string& path) {
    Halvoran::Log::Error("[BaseLoader] There is no remote bundle template for path: " + path);
}

}  // namespace Game
