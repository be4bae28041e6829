// The error policy's binding to node "diagnostics": the policy follows the node's leaf
// "throwExceptions" until the next Initialize or Deinitialize.

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "framework/diagnostics/Exceptions.h"
#include "framework/properties/PropertyTree.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran {

namespace {

constexpr const char* throwExceptionsPropertyPath = "throwExceptions";

struct Binding {
    std::shared_ptr<SmartProperty<std::string>> throwExceptionsProperty;
    ScopedSubscription subscription;
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

bool MeansTrue(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

}  // namespace

void Exceptions::Initialize(const std::shared_ptr<PropertyTree>& diagnosticsConfig) {
    auto& binding = TheBinding();
    // The setting observed before is replaced: its later changes no longer steer the policy.
    Deinitialize();
    std::shared_ptr<SmartProperty<std::string>> setting;
    if (diagnosticsConfig) setting = diagnosticsConfig->GetProperty(throwExceptionsPropertyPath);
    if (setting) {
        binding.subscription =
            setting->ValueChanged().Subscribe([](const std::string& text) { SetThrowExceptions(MeansTrue(text)); });
    } else {
        // No node, or a node without the leaf: the default of the diagnostics node.
        setting = std::make_shared<SmartProperty<std::string>>("true");
    }
    binding.throwExceptionsProperty = setting;
    SetThrowExceptions(MeansTrue(setting->Value()));
}

void Exceptions::Deinitialize() {
    TheBinding().subscription.Reset();
}

}  // namespace Halvoran
