#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/TypeInfo.h"
#include "platform/engine/Object.h"

namespace Halvoran::Config {

// An engine asset that adds settings to a node of one type (audio and states are extended this
// way): MergeTo copies its settings into such a node.
class ConfigNodeExtension : public ::Engine::Object {
public:
    ~ConfigNodeExtension() override = default;
    // The node class this extension extends.
    virtual const Reflection::TypeInfo& ExtendedType() const = 0;
    virtual void MergeTo(ConfigNode& node) = 0;

protected:
    explicit ConfigNodeExtension(std::string name = {}) : ::Engine::Object(std::move(name)) {}
};

}  // namespace Halvoran::Config
