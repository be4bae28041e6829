#pragma once

#include <cstdint>
#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// The player's A/B group; the analytics events send the member names.
enum class TestStatus : std::int32_t {
    NotApplied = 0,
    GroupA = 1,
    GroupB = 2,
    GroupC = 3,
    GroupD = 4,
    GroupE = 5,
    GroupF = 6,
};
HALVORAN_ENUM(TestStatus, NotApplied, GroupA, GroupB, GroupC, GroupD, GroupE, GroupF)

// Node "firebaseWrapperConfig": crash collection switch, the remote-configuration wait of the
// loading and the running A/B test.
class FirebaseWrapperConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "firebaseWrapperConfig";
    static constexpr const char* DefaultNodeFileName = "Firebase Wrapper Config";

    FirebaseWrapperConfig() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }

    bool forceDisableCrashlytics = false;
    bool waitForRemote = true;
    // Seconds the loading waits for the remote configuration at most.
    float remoteWaitingTime = 9.0f;
    std::string abTestName;
    TestStatus testStatus = TestStatus::NotApplied;
    // Used in place of the remote configuration patch inside the editor only.
    std::string diffOverrideValue;

    HALVORAN_FIELDS(FirebaseWrapperConfig) {
        HALVORAN_FIELD(forceDisableCrashlytics);
        HALVORAN_FIELD(waitForRemote);
        HALVORAN_FIELD(remoteWaitingTime);
        HALVORAN_FIELD(abTestName);
        HALVORAN_FIELD(testStatus);
        HALVORAN_FIELD(diffOverrideValue);
    }
};

}  // namespace Game
