#pragma once

#include <string>
#include <utility>

#include "framework/reflection/Attribute.h"

namespace Halvoran::Assets {

// Marks a text field whose value is one of the configured resource identifiers, so that the
// editing tools offer a list of them; nothing at run time reads it.
class AssetsResourceSelectorAttribute : public Attribute {
public:
    static constexpr const char* ResourcesPath = "CoreAssets/resources";
    static constexpr const char* IdentifierField = "identifier";
    std::string Path = ResourcesPath;
    std::string Field = IdentifierField;
};

// The same for a variant identifier of the configured resources.
class AssetsVariantSelectorAttribute : public Attribute {
public:
    AssetsVariantSelectorAttribute() = default;
    // The field that holds the resource whose variants are offered; empty: every resource's.
    explicit AssetsVariantSelectorAttribute(std::string resourceField) : ResourceField(std::move(resourceField)) {}
    std::string ResourceField;
};

}  // namespace Halvoran::Assets
