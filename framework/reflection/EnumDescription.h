#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Reflection {

// Member names and values of one enumeration, made by HALVORAN_ENUM.
struct EnumDescription {
    std::vector<EnumMember> members;

    // names: the members as written in the macro, separated by commas.
    template <typename E, std::size_t N>
    static EnumDescription Make(std::string_view names, const std::array<E, N>& values) {
        static_assert(std::is_enum_v<E>);
        EnumDescription description;
        const auto split = SplitNames(names);
        description.members.reserve(N);
        for (std::size_t i = 0; i < N && i < split.size(); ++i) {
            description.members.push_back({split[i], static_cast<std::int64_t>(values[i])});
        }
        return description;
    }

    static std::vector<std::string> SplitNames(std::string_view names);
};

// The name HALVORAN_ENUM gives a value of E, for messages and reports; a value outside the
// declared members reads as its number.
template <typename E>
std::string EnumMemberName(E value) {
    for (const auto& member : HalvoranDescribeEnum(static_cast<E*>(nullptr)).members)
        if (member.value == static_cast<std::int64_t>(value)) return member.name;
    return std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace Halvoran::Reflection

// Declares the members of an enumeration, once, right after it and in the same namespace:
//   enum class SavingMode { Manual, OnPause, OnQuit };
//   HALVORAN_ENUM(SavingMode, Manual, OnPause, OnQuit)
// For an enumeration nested in a class, write the qualified name at namespace scope after the
// class. The serializers read member names and values from here.
#define HALVORAN_ENUM(Enum, ...)                                                                          \
    [[maybe_unused]] inline const ::Halvoran::Reflection::EnumDescription& HalvoranDescribeEnum(Enum*) { \
        static const ::Halvoran::Reflection::EnumDescription description =                              \
            ::Halvoran::Reflection::EnumDescription::Make(#__VA_ARGS__, [] {                             \
                using enum Enum;                                                                          \
                return std::array{__VA_ARGS__};                                                           \
            }());                                                                                         \
        return description;                                                                               \
    }
