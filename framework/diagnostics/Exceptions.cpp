#include "framework/diagnostics/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <string>

#include "framework/properties/PropertyTree.h"
#include "framework/properties/SmartProperty.h"
#include "platform/engine/Debug.h"

namespace Halvoran {

namespace {

constexpr const char* throwExceptionsPropertyPath = "throwExceptions";

struct Policy {
    std::shared_ptr<SmartProperty<std::string>> throwExceptionsProperty;
    EventToken subscription;
    // Read by Throw, which framework code may reach from a worker thread.
    std::atomic<bool> throwExceptions{false};
    Event<const Exception&> wouldThrow;
};

Policy& ThePolicy() {
    static Policy policy;
    return policy;
}

bool MeansTrue(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

}  // namespace

void Exceptions::Initialize(const std::shared_ptr<PropertyTree>& diagnosticsConfig) {
    auto& policy = ThePolicy();
    // The setting observed before is replaced: its later changes no longer steer the policy.
    Deinitialize();
    std::shared_ptr<SmartProperty<std::string>> setting;
    if (diagnosticsConfig) setting = diagnosticsConfig->GetProperty(throwExceptionsPropertyPath);
    if (setting) {
        policy.subscription =
            setting->ValueChanged().Add([](const std::string& text) { ThePolicy().throwExceptions = MeansTrue(text); });
    } else {
        // No node, or a node without the leaf: the default of the diagnostics node.
        setting = std::make_shared<SmartProperty<std::string>>("true");
    }
    policy.throwExceptionsProperty = setting;
    policy.throwExceptions = MeansTrue(setting->Value());
}

void Exceptions::Deinitialize() {
    auto& policy = ThePolicy();
    if (policy.throwExceptionsProperty && policy.subscription)
        policy.throwExceptionsProperty->ValueChanged().Remove(policy.subscription);
    policy.subscription = {};
}

bool Exceptions::ThrowsExceptions() { return ThePolicy().throwExceptions; }

Event<const Exception&>& Exceptions::WouldThrow() { return ThePolicy().wouldThrow; }

void Exceptions::Throw(const Exception& error) {
    auto& policy = ThePolicy();
    if (policy.throwExceptions) error.Rethrow();
    std::string line = "Exception has not been thrown! " + error.Message();
    try {
        policy.wouldThrow.Invoke(error);
    } catch (...) {
        // The error is never lost, not even when a handler fails.
        Engine::Debug::LogError(line);
        throw;
    }
    Engine::Debug::LogError(line);
}

}  // namespace Halvoran
