#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Material.h"
#include "platform/engine/NamedMaterials.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Engine {

// A material field as templates and stored data write it: the material's resource path
// (Engine::NamedMaterials, "Materials/Pin"), an empty text for none. A path that gives no
// material is refused, so that a template naming one fails to load and says where.
template <typename Owner, typename C>
Reflection::FieldBuilder AddMaterialField(Reflection::FieldListBuilder<Owner>& fields, std::string name,
                                          ::Engine::Ref<::Engine::Material> C::*member) {
    return fields.Add(
        std::move(name),
        [member](const Owner& owner) -> std::string {
            const auto& material = owner.*member;
            return material ? ::Engine::NamedMaterials::PathOf(*material) : std::string();
        },
        [member](Owner& owner, const std::string& path) {
            owner.*member = path.empty() ? ::Engine::Ref<::Engine::Material>() : ::Engine::NamedMaterials::Require(path);
        });
}

}  // namespace Halvoran::Engine
