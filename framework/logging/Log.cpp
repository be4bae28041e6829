/*
 * Routes static log calls to one shared logger, built on demand. Each line passes through a write
 * helper that first checks the thread's quiet counter, then asks for the logger, and falls back to
 * the engine's log when it gets null. The call site travels along unchanged, since the logger
 * derives categories from it. Configuration changes take the same route to the logger but throw
 * instead of falling back.
 */
#include "framework/logging/Log.h"

#include <memory>

#include "base/ExceptionTypes.h"
#include "framework/logging/LogCategories.h"
#include "framework/logging/Logger.h"
#include "framework/logging/LoggerInstance.h"
#include "framework/logging/MessageArgs.h"
#include "framework/logging/output/EngineLogOutput.h"

namespace Halvoran {

using FilteredLogger::LoggerInstance;
using FilteredLogger::MessageArgs;
using FilteredLogger::Severity;

namespace {

// Initialisation of a function static runs once even when several threads arrive together. The
// holder receives a factory, not a finished logger.
LoggerInstance& Instance() {
    // Never destroyed: lines may come from any thread until the process ends.
    static auto* instance = new LoggerInstance([] { return std::make_unique<FilteredLogger::Logger>(); });
    return *instance;
}

FilteredLogger::Logger* Acquire() { return Instance().Get(); }

// A counter, not a flag, so that scopes can nest: with two open, closing the inner one leaves 1
// and the thread stays quiet.
thread_local int quietDepth = 0;

// Without a logger there are no filters or configurations to apply, so the line is written
// whatever its severity, and its priority is passed as 0.
void ToEngineLog(const std::string& message, Severity severity, Log::Context context) {
    FilteredLogger::Output::EngineLogOutput().Log(message, 0, severity, context);
}

void Write(Severity severity, const std::string& message, std::uint32_t priority, Log::Context context,
           const std::source_location& site) {
    // Tested before Acquire, so a dropped line does not cause the logger to be built.
    if (quietDepth > 0) return;
    if (auto* logger = Acquire())
        logger->Log(message, priority, severity, context, site);
    else
        ToEngineLog(message, severity, context);
}

void Write(Severity severity, const Log::Builder& builder, std::uint32_t priority, Log::Context context,
           const std::source_location& site) {
    // Checked ahead of the quiet test, so an empty builder throws even on a thread whose lines are
    // dropped.
    if (!builder) throw ArgumentNullException("builder");
    if (quietDepth > 0) return;
    if (auto* logger = Acquire())
        logger->Log(builder, priority, severity, context, site);
    else
        ToEngineLog(builder(), severity, context);
}

void WriteFormat(int severity, const MessageArgs& args, std::uint32_t priority, Log::Context context,
                 const std::source_location& site) {
    if (quietDepth > 0) return;
    // The format templates in the header pass 1, 2 or 4 as plain integers; this cast needs the
    // Severity values to match them.
    auto level = static_cast<Severity>(severity);
    if (auto* logger = Acquire())
        logger->LogFormat(args, priority, level, context, site);
    else
        ToEngineLog(args.GetDisplayText(), level, context);
}

}  // namespace

void Log::Info(std::string message, std::uint32_t priority, Context context, std::source_location site) {
    Write(Severity::Info, message, priority, context, site);
}
void Log::Info(Builder builder, std::uint32_t priority, Context context, std::source_location site) {
    Write(Severity::Info, builder, priority, context, site);
}
void Log::Warning(std::string message, std::uint32_t priority, Context context, std::source_location site) {
    Write(Severity::Warning, message, priority, context, site);
}
void Log::Warning(Builder builder, std::uint32_t priority, Context context, std::source_location site) {
    Write(Severity::Warning, builder, priority, context, site);
}
void Log::Error(std::string message, std::uint32_t priority, Context context, std::source_location site) {
    Write(Severity::Error, message, priority, context, site);
}
void Log::Error(Builder builder, std::uint32_t priority, Context context, std::source_location site) {
    Write(Severity::Error, builder, priority, context, site);
}

void Log::LogFormatted(int severity, std::uint32_t priority, Context context, const LogFormatText& format,
                       std::vector<Text::FormatArg> args) {
    WriteFormat(severity, MessageArgs::FromArguments(format.text, std::move(args)), priority, context, format.site);
}

// Stays separate from LogFormatted because an array goes straight to the MessageArgs constructor,
// while single arguments go through FromArguments.
void Log::LogFormattedArray(int severity, std::uint32_t priority, Context context, const LogFormatText& format,
                            std::vector<Text::FormatArg> args) {
    WriteFormat(severity, MessageArgs(format.text, std::move(args)), priority, context, format.site);
}

bool Log::CanDisplayLog(Severity severity, std::source_location site) {
    // The site must be handed on explicitly: left to its default, it would name this function and
    // the rules would be matched against the wrong categories.
    return CanDisplayLog(FilteredLogger::Logger::DefaultPriority, severity, site);
}

bool Log::CanDisplayLog(std::uint32_t priority, Severity severity, std::source_location site) {
    auto* logger = Acquire();
    FilteredLogger::LogCategories categories(site);
    // A null logger counts as displayable, matching Write, which then sends the line to the
    // engine's log. The quiet counter is not consulted here.
    return !logger || logger->CanDisplayLog(priority, severity, categories);
}

bool Log::CanDisplayLog(const ConfigPtr& config, Severity severity, std::source_location site) {
    return CanDisplayLog(config, FilteredLogger::Logger::DefaultPriority, severity, site);
}

bool Log::CanDisplayLog(const ConfigPtr& config, std::uint32_t priority, Severity severity,
                        std::source_location site) {
    auto* logger = Acquire();
    FilteredLogger::LogCategories categories(site);
    return !logger || logger->CanDisplayLog(config, priority, severity, categories);
}

// The logger's loaders supply its configurations while it is being built; changing them from
// there would be lost.
FilteredLogger::Logger& AcquireForChange() {
    auto* logger = Acquire();
    if (!logger) throw InvalidOperationException("The logger's configurations cannot change while it is being built.");
    return *logger;
}

// The site reaches the logger so that its complaints about the configuration carry the caller's
// categories.
void Log::AddConfig(const ConfigPtr& config, std::source_location site) { AcquireForChange().AddConfig(config, site); }

void Log::RemoveConfig(const ConfigPtr& config) { AcquireForChange().RemoveConfig(config); }

bool Log::AutogenerateCategories() {
    auto* logger = Acquire();
    return !logger || logger->AutogenerateCategories();
}

void Log::SetAutogenerateCategories(bool value) {
    // Ignored while the logger is being built; its constructor ends by setting this flag from what
    // the initializer returns.
    if (auto* logger = Acquire()) logger->SetAutogenerateCategories(value);
}

// The counter belongs to the thread, so a scope must end on the thread that opened it.
Log::QuietScope::QuietScope() { ++quietDepth; }
Log::QuietScope::~QuietScope() { --quietDepth; }

bool Log::IsCreated() { return Instance().IsCreated(); }

void Log::Prepare() { Instance().IsCreated(); }

FilteredLogger::Logger* Log::Logger() { return Acquire(); }

}  // namespace Halvoran
