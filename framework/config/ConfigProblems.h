#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/text/Format.h"
#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Config {

// How a field's reader resolves the type name it holds.
struct TypeNameRule {
    // An empty name stands for the field's default.
    bool allowEmpty = false;
    // The reader looks former names up too; otherwise only present names.
    bool formerNames = true;
    // Off for types that their reader makes through a factory of its own.
    bool creatable = true;
};

// The lines of CollectProblems, worded the same way by every node: "<node key>: <field> ...",
// the field as a path into the node ("pinArenaParams[2].mass"), with the value found and the
// range it must be in. A check adds at most one line and tells whether the value passed, so a
// node can skip the checks that build on a failed one.
class ConfigProblems {
public:
    ConfigProblems(std::string nodeKey, std::vector<std::string>& lines) : nodeKey_(std::move(nodeKey)), lines_(lines) {}

    // "list[index]" or "list[index].field".
    static std::string Item(std::string_view list, std::size_t index, std::string_view field = {});

    // One line of the node's own wording: "<node key>: <field> <what>".
    void Add(std::string_view field, std::string_view what);

    // Every range check refuses NaN and the infinities too: no range of the game holds them.
    template <typename T>
    bool RequireAbove(std::string_view field, T value, T bound) {
        return Check(IsFinite(value) && value > bound, field, value, Text::FormatWith("above {0}", bound));
    }
    template <typename T>
    bool RequireAtLeast(std::string_view field, T value, T bound) {
        return Check(IsFinite(value) && value >= bound, field, value, Text::FormatWith("at least {0}", bound));
    }
    template <typename T>
    bool RequireWithin(std::string_view field, T value, T low, T high) {
        return Check(IsFinite(value) && value >= low && value <= high, field, value,
                     Text::FormatWith("within [{0}, {1}]", low, high));
    }
    template <typename T>
    bool RequireFinite(std::string_view field, T value) {
        return Check(IsFinite(value), field, value, "a finite number");
    }

    bool RequireNotEmpty(std::string_view field, std::string_view value);

    // The name resolves, as the field's reader resolves it, to a type that is expected or
    // derives from it (and can be created); that type, or null with a line (also for an empty
    // name, when allowed).
    const Reflection::TypeInfo* RequireType(std::string_view field, std::string_view typeName,
                                            const Reflection::TypeInfo& expected, TypeNameRule rule = {});
    // The same with the expected type by its full name, for a node whose area cannot include
    // it; nothing is checked while no such type is registered.
    const Reflection::TypeInfo* RequireType(std::string_view field, std::string_view typeName,
                                            std::string_view expectedFullName, TypeNameRule rule = {});

private:
    template <typename T>
    static bool IsFinite(T value) {
        if constexpr (std::is_floating_point_v<T>)
            return std::isfinite(value);
        else
            return true;
    }

    bool Check(bool passes, std::string_view field, const Text::FormatArg& value, std::string_view rule);

    std::string nodeKey_;
    std::vector<std::string>& lines_;
};

}  // namespace Halvoran::Config
