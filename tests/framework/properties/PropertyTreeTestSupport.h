#pragma once

#include <memory>
#include <string>

#include "framework/properties/PropertyTree.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/serialization/json/JsonProperty.h"

namespace PropertyTreeTestSupport {

// The error policy for a test's duration, as the policy's own tests set it.
using ExceptionsTestSupport::ErrorPolicyScope;

// A compact picture of a tree for comparisons: {key:<kind>'text',...,key:{...}} with leaves
// first, as stored; arrays in brackets. Kinds: S string, N number, B boolean, Z null, P a plain
// (untyped) leaf; a JsonProperty written unquoted against its kind shows a "!".
inline std::string Describe(const Halvoran::PropertyTree& tree) {
    using Halvoran::Serialization::Json::JsonObjectType;
    using Halvoran::Serialization::Json::JsonProperty;
    std::string out(1, tree.HasSequentialLayout() ? '[' : '{');
    bool first = true;
    for (const auto& [key, leaf] : tree.Properties()) {
        if (!first) out += ',';
        first = false;
        out += key + ":";
        if (const auto* typed = dynamic_cast<const JsonProperty*>(leaf.get())) {
            static const char kinds[] = "SONBAZ";
            out += kinds[static_cast<int>(typed->ObjectType())];
            if (typed->EnquoteValue() != (typed->ObjectType() == JsonObjectType::String)) out += '!';
        } else {
            out += 'P';
        }
        out += "'" + leaf->Value() + "'";
    }
    for (const auto& [key, subTree] : tree.PropertyTrees()) {
        if (!first) out += ',';
        first = false;
        out += key + ":" + Describe(*subTree);
    }
    out += tree.HasSequentialLayout() ? ']' : '}';
    return out;
}

}  // namespace PropertyTreeTestSupport
