#pragma once

#include <cstdint>
#include <string_view>

namespace Halvoran::GameBackend {

// The kind of identity a login controller stands for, by the backend-neutral numbers. The merge
// call names it in its reason text.
enum class BackendLoginType : std::int32_t {
    DeviceId = 0,
    AndroidDeviceId = 1,
    IOSDeviceId = 2,
    CustomDeviceId = 3,
    GameCenter = 4,
    AppleAccount = 5,
    GoogleAccount = 6,
    Facebook = 7,
};

// The enumeration name ("GameCenter"); the number as text for a value outside the list.
std::string BackendLoginTypeName(BackendLoginType type);

}  // namespace Halvoran::GameBackend
