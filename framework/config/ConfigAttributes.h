#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/config/SelectorAttribute.h"
#include "framework/reflection/Attribute.h"

// Field marks of configuration nodes. They serve the editing tools; code at run time only
// carries them, which is why the selectors offer no elements here.
namespace Halvoran::Config {

// Kept for the editing tools that skip such fields when they write a node back into the tree.
class DontSerializeToConfig : public Attribute {};

// Lets an editor pick the field's value from the entries under a configuration path.
class ConfigValueSelectorAttribute : public SelectorAttribute {
public:
    ConfigValueSelectorAttribute(std::string path, std::string fieldName)
        : Path(std::move(path)), FieldName(std::move(fieldName)) {}
    std::string Path;
    std::string FieldName;
    std::vector<std::string> Elements() const override { return {}; }
};

class ConfigNestedValueSelectorAttribute : public SelectorAttribute {
public:
    ConfigNestedValueSelectorAttribute(std::string path, std::string fieldName, bool onlyLeaves)
        : Path(std::move(path)), FieldName(std::move(fieldName)), OnlyLeaves(onlyLeaves) {}
    std::string Path;
    std::string FieldName;
    bool OnlyLeaves;
    std::vector<std::string> Elements() const override { return {}; }
};

class ConfigsMultipleValueSelectorAttribute : public SelectorAttribute {
public:
    ConfigsMultipleValueSelectorAttribute(std::vector<std::string> paths, std::vector<std::string> fieldNames)
        : Paths(std::move(paths)), FieldNames(std::move(fieldNames)) {}
    std::vector<std::string> Paths;
    std::vector<std::string> FieldNames;
    std::vector<std::string> Elements() const override { return {}; }
};

}  // namespace Halvoran::Config
