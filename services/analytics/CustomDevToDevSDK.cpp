/*
 * Makes the devtodev start-up object from its template and starts the client library with the
 * Android key. The constructor puts the build's key into the credentials, and Initialize later
 * searches that list, so the two meet only through it.
 */
#include "services/analytics/CustomDevToDevSDK.h"

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Template.h"

#ifndef HALVORAN_DEVTODEV_ANDROID_KEY
#define HALVORAN_DEVTODEV_ANDROID_KEY ""
#endif

namespace Game {

CustomDevToDevSDK::CustomDevToDevSDK() {
    const std::string buildKey = HALVORAN_DEVTODEV_ANDROID_KEY;
    // An empty key adds no entry, so Initialize does not take it for a usable one.
    if (!buildKey.empty()) credentials.push_back({AndroidPlatform, buildKey});
}

::Engine::Ref<CustomDevToDevSDK> CustomDevToDevSDK::Create() {
    const auto loaded = ::Engine::Templates::Load(TemplatePath);
    if (!loaded) {
        Halvoran::Log::Error(loaded.error);
        return {};
    }
    const auto object = ::Engine::Templates::Instantiate(*loaded.value);
    return object ? object->GetComponent<CustomDevToDevSDK>() : ::Engine::Ref<CustomDevToDevSDK>{};
}

void CustomDevToDevSDK::Initialize(const std::string& playerId, bool trackingAvailability) {
    ::Engine::Object::DontDestroyOnLoad(this);
    DevToDev::Analytics::SetLogLevel(logLevel);
    // Points into the credentials, which must stay unchanged until the key is used. The first
    // Android entry wins; a second one is ignored.
    const DevToDevCredentials* android = nullptr;
    for (const auto& entry : credentials) {
        if (entry.platform == AndroidPlatform) {
            android = &entry;
            break;
        }
    }
    // Without an Android entry the object still persists and the log level is already set, but the
    // library is not started.
    if (!android) return;
    DevToDev::Analytics::Initialize(android->key, {.applicationVersion = ::Engine::Runtime::Version(),
                                                   .trackingAvailability = trackingAvailability,
                                                   .logLevel = logLevel,
                                                   .currentLevel = 1,
                                                   .userId = playerId});
}

}  // namespace Game
