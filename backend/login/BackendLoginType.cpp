#include "backend/login/BackendLoginType.h"

#include <string>

namespace Halvoran::GameBackend {

std::string BackendLoginTypeName(BackendLoginType type) {
    switch (type) {
        case BackendLoginType::DeviceId: return "DeviceId";
        case BackendLoginType::AndroidDeviceId: return "AndroidDeviceId";
        case BackendLoginType::IOSDeviceId: return "IOSDeviceId";
        case BackendLoginType::CustomDeviceId: return "CustomDeviceId";
        case BackendLoginType::GameCenter: return "GameCenter";
        case BackendLoginType::AppleAccount: return "AppleAccount";
        case BackendLoginType::GoogleAccount: return "GoogleAccount";
        case BackendLoginType::Facebook: return "Facebook";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Halvoran::GameBackend
