#pragma once

#include <string>
#include <vector>

#include "framework/firebase/FirebaseTypes.h"
#include "framework/firebase/android/AndroidFirebaseTypes.h"
#include "framework/firebase/IFirebase.h"
#include "framework/utility/ReflectionUtility.h"

namespace FirebaseTests {

// The analytics side of Firebase, as far as the remote configuration uses it: it is started.
class RecordingFirebase : public Halvoran::Firebase::IFirebase {
public:
    void LogEvent(const std::string& eventName) override { events.push_back(eventName); }
    // The parameters are dropped, so a test can check that an event was logged and how often, but
    // not what it carried.
    void LogEvent(const std::string& eventName, const Halvoran::Firebase::FirebaseEventParameters&) override {
        events.push_back(eventName);
    }
    void LogEventOnce(const std::string& eventName) override { events.push_back(eventName); }
    void SetConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserPropertyString(const std::string&, const std::string&) override {}
    std::string AppInstanceId() const override { return appInstanceId; }
    void SetAppInstanceId(std::string id) override { appInstanceId = std::move(id); }
    // Derived from the count, which Deinitialize leaves alone, so it stays true after a
    // deinitialization.
    bool IsInitialized() const override { return initializeCount > 0; }
    void Initialize() override { ++initializeCount; }
    void Deinitialize() override {}

    std::vector<std::string> events;
    std::string appInstanceId;
    int initializeCount = 0;
};

// The program's Firebase types and the analytics stand-in, in the program's registry.
inline void RegisterFirebaseTestTypes() {
    // The registry is shared across the process, so a second test's set-up registers the same
    // types again.
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::Firebase::RegisterFirebaseTypes(registry);
    Halvoran::Firebase::Android::RegisterAndroidFirebaseTypes(registry);
    registry.Class<RecordingFirebase>("Tests.Firebase.RecordingFirebase", "Halvoran.Tests")
        .Implements<Halvoran::Firebase::IFirebase>();
}

}  // namespace FirebaseTests
