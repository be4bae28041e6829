#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/services/CoreService.h"
#include "services/analytics/firebase/FirebaseWrapperConfig.h"
#include "services/analytics/firebase/FirebaseWrapperConfigProviderService.h"

namespace Game {

// Typed reads of the fetched remote configuration, with defaults, and the running A/B test.
class FirebaseRemoteConfigWrapperService : public Halvoran::CoreService {
public:
    static constexpr const char* ConfigDiffKey = "CORE_CONFIG_DIFF";

    struct Environment {
        std::shared_ptr<FirebaseWrapperConfigProviderService> configProvider;
        // None: every key reads as absent.
        std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseRemoteConfigAccess>()> remoteConfig;
        bool isEditor = false;
    };

    explicit FirebaseRemoteConfigWrapperService(Environment environment);

    bool IsForcedWaitingForConfig() const;
    // The fetched value, or "" when the key is absent.
    std::string GetString(const std::string& key) const;
    // The fetched value, or defaultValue when it is "".
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // The value as a 32-bit integer (whole text, optional sign), or defaultValue.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    // "true" or "false" in any letter case, or defaultValue.
    bool GetBool(const std::string& key, bool defaultValue) const;
    std::string AbTestName() const;
    TestStatus AbTestStatus() const;
    // The configuration patch to apply: the node's override in the editor, else CORE_CONFIG_DIFF.
    std::string DiffOverrideValue() const;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    Environment environment_;
    std::shared_ptr<FirebaseWrapperConfig> config_;
};

}  // namespace Game
