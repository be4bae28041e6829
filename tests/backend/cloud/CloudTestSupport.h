#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/BackendTypes.h"
#include "backend/cloud/PayloadCompression.h"
#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "framework/CoreTestsSupport.h"
#include "framework/config/ConfigTools.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Resources.h"
#include "support/LogCapture.h"

namespace CloudTests {

// The payload as a compressed answer carries it: gzip, then Base64.
inline std::string Pack(std::string_view text) {
    return Halvoran::Codec::Base64::Encode(Halvoran::Codec::GZip::Compress(text));
}

// A framework facade of the test's own with no services and no automatic start, so that the
// cloud helpers find no backend service (server version 0), and compression decided by the
// test: this device can inflate and the settings allow it unless a test says otherwise.
class CloudTest {
public:
    CloudTest() {
        Halvoran::GameBackend::RegisterBackendTypes(Halvoran::Utility::ReflectionUtility::Registry());
        folder_.WriteResource("Core/config", R"({"diagnostics": {"throwExceptions": false},
            "servicesFacade": {"initializeCoreAutomatically": false}})");
        Engine::Resources::SetRootFolder(folder_.Path());
        Halvoran::Config::ConfigTools::ResetConfigCache();
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        SetCompression(true, true);
    }
    ~CloudTest() {
        Halvoran::GameBackend::PayloadCompression::SetCompressionSources({});
        scope_.reset();
        Halvoran::Config::ConfigTools::ResetConfigCache();
        Engine::Resources::SetRootFolder({});
    }
    CloudTest(const CloudTest&) = delete;
    CloudTest& operator=(const CloudTest&) = delete;

    static void SetCompression(bool canInflate, bool allowedBySettings) {
        Halvoran::GameBackend::PayloadCompression::SetCompressionSources(
            {[canInflate] { return canInflate; }, [allowedBySettings] { return allowedBySettings; }});
    }

private:
    TestSupport::TempFolder folder_;
    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
};

}  // namespace CloudTests
