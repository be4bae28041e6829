#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/logging/LogCategories.h"
#include "framework/logging/LoggerOutputInitializer.h"
#include "framework/logging/MessageArgs.h"
#include "framework/logging/output/Severity.h"
#include "framework/logging/config/CategoryConfig.h"
#include "framework/logging/config/ILoggerOutputConfig.h"
#include "framework/logging/output/ILoggerOutput.h"

namespace Engine {
class Object;
}

namespace Halvoran::FilteredLogger {

// Offers each line to an ordered list of output configurations; each shows it or not by its
// severity mask and its category rules.
//
// Threads: lines come from pool and worker threads while the main thread may change the list.
// The list is copy-on-write: a line reads one published list and takes no lock; changes are
// serialized by a writer lock and published whole, so a line sees the list before or after a
// change, never half of one. Outputs must not change the logger's configuration.
class Logger {
public:
    using Context = const ::Engine::Object*;
    using Builder = std::function<std::string()>;
    using ConfigPtr = std::shared_ptr<Config::ILoggerOutputConfig>;

    static constexpr std::uint32_t DefaultPriority = 0;

    // One entry of the list. What the filter needs is read from the configuration when the entry
    // is made; a changed configuration takes effect when it is added again.
    struct OutputConfiguration {
        ConfigPtr config;
        std::shared_ptr<Output::ILoggerOutput> output;
        // Deepest categories first, each text once.
        std::vector<Config::CategoryConfig> sortedCategories;
        Severity typeFilter = Severity::None;
        bool disableBuiltInOutput = false;
        std::string outputType;  // full type name of the output
        // category text -> index in sortedCategories
        std::unordered_map<std::string, std::size_t> categoryIndex;
    };
    using EntryPtr = std::shared_ptr<const OutputConfiguration>;

    // Asks the loaders registered with LoggerOutputInitializer.
    Logger();
    explicit Logger(std::vector<LoggerOutputInitializer::LoaderFactory> loaderFactories);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Warnings about the configuration are logged as lines of the given call site.
    void AddConfig(const ConfigPtr& config, std::source_location site = std::source_location::current());
    void RemoveConfig(const ConfigPtr& config);
    // Removes the old and adds the new configuration (either may be null) as one change.
    void ReplaceConfig(const ConfigPtr& oldConfig, const ConfigPtr& newConfig,
                       std::source_location site = std::source_location::current());

    // Whether a line passes the default output configuration (every line while there is none).
    bool CanDisplayLog(std::uint32_t priority, Severity severity, LogCategories& categories) const;
    // Whether a line passes the entry of the configuration (every line when it is not listed).
    bool CanDisplayLog(const ConfigPtr& config, std::uint32_t priority, Severity severity,
                       LogCategories& categories) const;

    void Log(const std::string& message, std::uint32_t priority, Severity severity, Context context = nullptr,
             std::source_location site = std::source_location::current());
    // The builder runs once for each output that shows the line; not at all when none does.
    void Log(const Builder& builder, std::uint32_t priority, Severity severity, Context context = nullptr,
             std::source_location site = std::source_location::current());
    // The text is composed once for each output that shows the line. A format that cannot be
    // composed shows as the format text with the error appended.
    void LogFormat(const MessageArgs& args, std::uint32_t priority, Severity severity, Context context,
                   const std::source_location& site);

    bool AutogenerateCategories() const { return autogenerateCategories_.load(std::memory_order_relaxed); }
    void SetAutogenerateCategories(bool value) { autogenerateCategories_.store(value, std::memory_order_relaxed); }

    std::vector<EntryPtr> OutputConfigurations() const;
    const EntryPtr& BuiltInOutputConfiguration() const { return builtInOutputConfiguration_; }
    // Null until the first change of the list.
    EntryPtr DefaultOutputConfiguration() const;
    const LoggerOutputInitializer& Initializer() const { return *initializer_; }

private:
    struct State {
        std::vector<EntryPtr> entries;
        EntryPtr defaultEntry;
    };

    // The published list as one line uses it: while any line holds one, no list it may have
    // read is freed.
    class Reading {
    public:
        explicit Reading(const Logger& logger);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        const State& operator*() const { return *state_; }
        const State* operator->() const { return state_; }

    private:
        const Logger& logger_;
        const State* state_;
    };

    // Writers only, under the writer lock.
    const State& Current() const { return *current_; }
    void Publish(State state);

    // Steps of adding and removing, on a working copy of the list. Lines they log go to the
    // entries of that copy.
    EntryPtr MakeEntry(const State& state, const ConfigPtr& config, const std::source_location& site) const;
    bool AddTo(State& state, const ConfigPtr& config, const std::source_location& site) const;
    bool RemoveFrom(State& state, const ConfigPtr& config) const;
    void UpdateDefault(State& state) const;

    bool Passes(const OutputConfiguration* entry, std::uint32_t priority, Severity severity,
                LogCategories& categories) const;
    template <typename TextOf>
    void Dispatch(const State& state, TextOf&& textOf, std::uint32_t priority, Severity severity, Context context,
                  LogCategories& categories) const;

    // A line reads the published list with one atomic load and no lock. A replaced list is kept
    // until a change sees no line reading, so none is freed under a reader.
    std::atomic<const State*> published_{nullptr};
    mutable std::atomic<std::size_t> readers_{0};
    std::unique_ptr<const State> current_;
    std::vector<std::unique_ptr<const State>> retired_;
    EntryPtr builtInOutputConfiguration_;
    std::atomic<bool> autogenerateCategories_{true};
    std::mutex writer_;
    std::unique_ptr<LoggerOutputInitializer> initializer_;
};

}  // namespace Halvoran::FilteredLogger
