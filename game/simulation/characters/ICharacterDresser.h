#pragma once

#include <memory>

#include "platform/engine/Template.h"

namespace Game {

struct ComponentData;

// What a dressed bowler keeps of the build that dressed it, so that it can put on an item the
// player equips later without a new build: the loader of the items' model templates and the
// dresser that swaps one item's model. The character factory's loader and spawner are these.

class ICharacterTemplateLoader {
public:
    virtual ~ICharacterTemplateLoader() = default;
    // The item's model template, loaded at once; null for an item without a model on a bowler
    // or whose template is missing.
    virtual std::shared_ptr<const ::Engine::ObjectTemplate> LoadSync(const ComponentData& component) = 0;
};

class ICharacterDresser {
public:
    virtual ~ICharacterDresser() = default;
    // Takes the model of the item's type off the bowler and puts this one on.
    virtual void Replace(const std::shared_ptr<ComponentData>& component,
                         const std::shared_ptr<const ::Engine::ObjectTemplate>& model) = 0;
};

}  // namespace Game
