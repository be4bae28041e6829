/*
 * Checks how the two Firebase wrappers obtain their object: the first request finds an
 * implementing class in the registry and creates it, and later requests return that same object.
 * Both wrappers keep it in static state, so the fixture empties them before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FirebaseTestSupport.h"
#include "base/ExceptionTypes.h"
#include "framework/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/firebase/FirebaseWrapper.h"
#include "framework/firebase/PlatformObject.h"
#include "framework/firebase/android/AndroidFirebaseRemoteConfig.h"
#include "support/LogCapture.h"

namespace FirebaseTests {
namespace {

using namespace Halvoran::Firebase;

// A contract no class of the program implements.
class IUnimplemented {
public:
    virtual ~IUnimplemented() = default;
    virtual void Nothing() = 0;
};

class FirebaseWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFirebaseTestTypes();
        Halvoran::Utility::ReflectionUtility::Registry().Interface<IUnimplemented>("Tests.Firebase.IUnimplemented",
                                                                                  "Halvoran.Tests");
        // Setting null drops the kept object. Without this, a getter could return one made by an
        // earlier test, and the "Created:" lines counted below would not appear.
        FirebaseWrapper::SetFirebase(nullptr);
        FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(nullptr);
    }
    void TearDown() override {
        FirebaseWrapper::SetFirebase(nullptr);
        FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(nullptr);
    }
    TestSupport::LogCapture log;
};

TEST_F(FirebaseWrapperTest, FirstImplementingClassIsCreatedOnceAndKept) {
    auto remoteConfig = FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
    auto firebase = FirebaseWrapper::Firebase();

    // The casts show which class was picked, since the getters return the contract type.
    EXPECT_NE(std::dynamic_pointer_cast<Halvoran::Firebase::Android::AndroidFirebaseRemoteConfig>(remoteConfig), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<RecordingFirebase>(firebase), nullptr);
    EXPECT_EQ(FirebaseRemoteConfigWrapper::FirebaseRemoteConfig(), remoteConfig);
    EXPECT_EQ(FirebaseWrapper::Firebase(), firebase);
    // Two requests were made of each wrapper; a count of 2 would mean that the second one created
    // again.
    EXPECT_EQ(log.Count("Created: Halvoran.Firebase.Android.AndroidFirebaseRemoteConfig"), 1);
    EXPECT_EQ(log.Count("Created: Tests.Firebase.RecordingFirebase"), 1);
}

TEST_F(FirebaseWrapperTest, ContractWithoutImplementationRaisesItsError) {
    try {
        Detail::CreatePlatformObject<IUnimplemented>(FirebaseWrapper::MissingImplementationError);
        // Reached when nothing was thrown. An exception of another type passes the catch below and
        // fails the test through GoogleTest.
        FAIL() << "no error raised";
    } catch (const Halvoran::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "No Firebase implementation found.");
    }
}

}  // namespace
}  // namespace FirebaseTests
