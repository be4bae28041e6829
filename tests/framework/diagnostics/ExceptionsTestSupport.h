#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/diagnostics/Exceptions.h"

namespace ExceptionsTestSupport {

// A "diagnostics" tree whose leaf "throwExceptions" holds the text.
inline std::shared_ptr<Halvoran::PropertyTree> DiagnosticsTree(const std::string& throwExceptions) {
    auto tree = std::make_shared<Halvoran::PropertyTree>();
    tree->AddProperty("throwExceptions", throwExceptions);
    return tree;
}

// Sets the error policy for a scope, records what it reports instead of throwing, and puts the
// previous policy back afterwards.
class ErrorPolicyScope {
public:
    explicit ErrorPolicyScope(bool throwExceptions) : previous_(Halvoran::Exceptions::ThrowsExceptions()) {
        Halvoran::Exceptions::Initialize(DiagnosticsTree(throwExceptions ? "true" : "false"));
        token_ = Halvoran::Exceptions::WouldThrow().Add(
            [this](const Halvoran::Exception& error) { reported.push_back(error.ToString()); });
    }
    ~ErrorPolicyScope() {
        Halvoran::Exceptions::WouldThrow().Remove(token_);
        Halvoran::Exceptions::Initialize(DiagnosticsTree(previous_ ? "true" : "false"));
        Halvoran::Exceptions::Deinitialize();
    }
    ErrorPolicyScope(const ErrorPolicyScope&) = delete;
    ErrorPolicyScope& operator=(const ErrorPolicyScope&) = delete;

    std::vector<std::string> reported;

private:
    bool previous_;
    Halvoran::EventToken token_;
};

}  // namespace ExceptionsTestSupport
