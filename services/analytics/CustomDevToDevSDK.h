#pragma once

#include <string>
#include <vector>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "platform/devtodev/DevToDevAnalytics.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace DevToDev {
HALVORAN_ENUM(LogLevel, No, Error, Warning, Info, Debug, Verbose)
}

namespace Game {

// The application key devtodev issued for one platform ("Android").
struct DevToDevCredentials {
    std::string platform;
    std::string key;

    HALVORAN_FIELDS(DevToDevCredentials) {
        HALVORAN_FIELD(platform);
        HALVORAN_FIELD(key);
    }
};

// Starts the devtodev client library once per run, during the initial loading, after the backend
// login. Lives on the object made from the built-in template "DevToDevSDK", which sets the log
// level; the Android key is a setting of the build (HALVORAN_DEVTODEV_ANDROID_KEY), so no key
// lives in the source or the resources.
class CustomDevToDevSDK : public ::Engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "DevToDevSDK";
    static constexpr const char* AndroidPlatform = "Android";

    CustomDevToDevSDK();

    // Template fields.
    DevToDev::LogLevel logLevel = DevToDev::LogLevel::No;
    // By default the build's Android key, when the build has one.
    std::vector<DevToDevCredentials> credentials;

    HALVORAN_FIELDS(CustomDevToDevSDK) {
        HALVORAN_FIELD(logLevel);
        HALVORAN_FIELD(credentials);
    }

    // The object made from the template "DevToDevSDK"; null (with the error logged) when it does
    // not load.
    static ::Engine::Ref<CustomDevToDevSDK> Create();

    // Keeps the object across scene changes, sets the log level and, with an Android key, starts
    // the library for the player. trackingAvailability is false only while the player's Analytics
    // consent is denied.
    void Initialize(const std::string& playerId, bool trackingAvailability = true);
};

}  // namespace Game
