/*
 * Captures what loggers send to an output so that a test can compare it afterwards. A TestConfig
 * names an output type and its filters, and building one registers two recorder types; calling
 * Recorder with the same name then returns the object that took the lines. The recorders sit in
 * static storage and outlive each test, so lines from an earlier test stay until Clear is called.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/logging/config/ILoggerOutputConfig.h"
#include "framework/logging/output/ILoggerOutput.h"
#include "framework/logging/output/LoggerOutputTypes.h"

namespace LoggingTestSupport {

using namespace Halvoran::FilteredLogger;

struct RecordedLine {
    std::string message;
    std::uint32_t priority;
    Severity severity;
    // A plain pointer that owns nothing: compare it, but do not dereference it once the object may
    // be gone.
    const Engine::Object* context;
};

// An output that keeps what it is given. Each registered type name has one shared recorder, so a
// test can read what reached "its" output type.
class RecordingOutput : public Output::ILoggerOutput {
public:
    void Log(const std::string& message, std::uint32_t priority, Severity severity,
             const Engine::Object* context) override {
        std::lock_guard lock(mutex_);
        lines_.push_back({message, priority, severity, context});
    }
    // Returns a copy made under the lock, so a caller can walk the lines while other threads go on
    // logging.
    std::vector<RecordedLine> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Takes no lock here because Lines() does; mutex_ is not recursive, so holding it around that
    // call would deadlock.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (auto& line : Lines()) out.push_back(line.message);
        return out;
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<RecordedLine> lines_;
};

// The recorder behind the output type of that name, registered on first use.
inline RecordingOutput& Recorder(const std::string& typeName) {
    static std::mutex mutex;
    // Holding the recorders by pointer keeps returned references valid when the vector grows.
    static std::vector<std::pair<std::string, std::shared_ptr<RecordingOutput>>> recorders;
    std::lock_guard lock(mutex);
    for (auto& [name, recorder] : recorders)
        if (name == typeName) return *recorder;
    auto recorder = std::make_shared<RecordingOutput>();
    // The factory hands back the captured recorder instead of a new one, so outputs made under
    // this name share one list of lines.
    Output::LoggerOutputTypes::Register(typeName, [recorder] { return recorder; });
    recorders.emplace_back(typeName, recorder);
    return *recorder;
}

inline const std::string RecordingA = "Tests.Logging.RecordingOutputA";
inline const std::string RecordingB = "Tests.Logging.RecordingOutputB";

class TestConfig : public Config::ILoggerOutputConfig {
public:
    explicit TestConfig(std::string type = RecordingA, Severity filter = DefaultSeverityFilter,
                        std::vector<Config::CategoryConfig> categoryConfigs = {}, bool disablesBuiltIn = false)
        : outputType(std::move(type)), typeFilter(filter), categories(std::move(categoryConfigs)),
          disableBuiltIn(disablesBuiltIn) {
        // Both names are registered whichever one this config uses, before a logger can ask for
        // them.
        Recorder(RecordingA);
        Recorder(RecordingB);
    }
    std::vector<Config::CategoryConfig> Categories() const override { return categories; }
    Severity TypeFilter() const override { return typeFilter; }
    std::string OutputProviderType() const override { return outputType; }
    bool DisableBuiltInOutput() const override { return disableBuiltIn; }

    std::string outputType;
    Severity typeFilter;
    std::vector<Config::CategoryConfig> categories;
    bool disableBuiltIn;
};

inline Config::CategoryConfig Rule(std::string category, Severity filter = DefaultSeverityFilter,
                                   std::uint32_t minimumPriority = 0) {
    Config::CategoryConfig rule;
    rule.category = std::move(category);
    rule.logTypeFilter = filter;
    rule.minimumPriority = minimumPriority;
    return rule;
}

}  // namespace LoggingTestSupport
