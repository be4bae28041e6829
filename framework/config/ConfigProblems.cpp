/*
 * Turns failed checks of a node's fields into text lines and resolves type names through
 * reflection. The checks report through Add, which puts the node key in front and appends to a
 * vector the caller owns, so that vector must outlive the object. A bad value shows in the line
 * and the return value, not as an exception.
 */
#include "framework/config/ConfigProblems.h"

#include "base/ExceptionTypes.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Config {

// Item("pinArenaParams", 2, "mass") gives "pinArenaParams[2].mass"; without a field it stops after
// the bracket.
std::string ConfigProblems::Item(std::string_view list, std::size_t index, std::string_view field) {
    if (field.empty()) return Text::FormatWith("{0}[{1}]", list, index);
    return Text::FormatWith("{0}[{1}].{2}", list, index, field);
}

void ConfigProblems::Add(std::string_view field, std::string_view what) {
    lines_.push_back(Text::FormatWith("{0}: {1} {2}", nodeKey_, field, what));
}

// For a node "n", a mass of 12 checked against 0 to 10 adds "n: mass is 12; it must be within [0,
// 10]".
bool ConfigProblems::Check(bool passes, std::string_view field, const Text::FormatArg& value, std::string_view rule) {
    if (!passes) Add(field, Text::FormatWith("is {0}; it must be {1}", value, rule));
    return passes;
}

bool ConfigProblems::RequireNotEmpty(std::string_view field, std::string_view value) {
    if (!value.empty()) return true;
    Add(field, "is empty");
    return false;
}

const Reflection::TypeInfo* ConfigProblems::RequireType(std::string_view field, std::string_view typeName,
                                                        const Reflection::TypeInfo& expected, TypeNameRule rule) {
    if (typeName.empty()) {
        // An allowed empty name also returns null, but without a line, so null alone does not tell
        // the caller that the field is wrong.
        if (!rule.allowEmpty) RequireNotEmpty(field, typeName);
        return nullptr;
    }
    using Utility::ReflectionUtility;
    const Reflection::TypeInfo* type = nullptr;
    try {
        type = rule.formerNames ? ReflectionUtility::GetTypeIncludingFormerNames(typeName)
                                : ReflectionUtility::GetType(typeName);
    } catch (const Exception&) {
        // A name the lookup refuses outright names no type either.
    }
    if (!type) {
        Add(field, Text::FormatWith("'{0}' names no known type", typeName));
        return nullptr;
    }
    // Needs the resolved type; returning at the first failure keeps one field to one line.
    if (!expected.IsAssignableFrom(*type)) {
        Add(field, Text::FormatWith("'{0}' is not a {1}", typeName, expected.FullName()));
        return nullptr;
    }
    if (rule.creatable && !type->CanCreateInstance()) {
        Add(field, Text::FormatWith("'{0}' names a type that cannot be created", typeName));
        return nullptr;
    }
    return type;
}

const Reflection::TypeInfo* ConfigProblems::RequireType(std::string_view field, std::string_view typeName,
                                                        std::string_view expectedFullName, TypeNameRule rule) {
    const auto* expected = Utility::ReflectionUtility::GetType(expectedFullName);
    return expected ? RequireType(field, typeName, *expected, rule) : nullptr;
}

}  // namespace Halvoran::Config
