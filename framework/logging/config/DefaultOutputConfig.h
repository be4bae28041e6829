/*
 * Supplies a fixed configuration whose severity mask and output type can be changed by its holder,
 * while the category list stays empty and built-in output stays enabled.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/logging/config/ILoggerOutputConfig.h"

namespace Halvoran::FilteredLogger::Config {

// The logger's built-in configuration: every severity to the engine's log, no categories.
class DefaultOutputConfig : public ILoggerOutputConfig {
public:
    DefaultOutputConfig();

    std::vector<CategoryConfig> Categories() const override { return {}; }
    Severity TypeFilter() const override { return typeFilter; }
    std::string OutputProviderType() const override { return outputProviderType_; }
    void SetOutputProviderType(std::string typeName) { outputProviderType_ = std::move(typeName); }
    bool DisableBuiltInOutput() const override { return false; }

    // Read through TypeFilter when the logger makes its entry; a later change needs the
    // configuration added again.
    Severity typeFilter = DefaultSeverityFilter;

private:
    std::string outputProviderType_;
};

}  // namespace Halvoran::FilteredLogger::Config
