/*
 * Filters log lines against a list of output configurations and hands each line to the outputs
 * that accept it. The list is an immutable snapshot: writers copy it under a lock, change the copy
 * and publish it, while logging threads read the current one without locking and are merely
 * counted. Replaced snapshots are kept until no reader is counted. A built-in configuration serves
 * as the default and leaves the list while another entry disables it. Problems found while adding
 * a configuration are logged through the list being edited, not the published one.
 */
#include "framework/logging/Logger.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "base/ExceptionTypes.h"
#include "framework/logging/config/DefaultOutputConfig.h"
#include "framework/logging/output/LoggerOutputTypes.h"

namespace Halvoran::FilteredLogger {

namespace {

// The dotted full name of an object's class, as log texts quote it.
std::string FullClassName(const Config::ILoggerOutputConfig& object) {
    // typeid on the reference gives the object's own class, not the interface. If demangling
    // fails, the mangled name is used as it is. The demangler allocates with malloc, hence the
    // free below, which also accepts null.
    const char* mangled = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

// Depth of a category: "A.B.C" has two dots and so 3 parts; an empty text counts as 1.
std::size_t PartCount(const std::string& category) {
    return static_cast<std::size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

}  // namespace

Logger::Logger() : Logger(LoggerOutputInitializer::RegisteredLoaders()) {}

// The order matters. The built-in entry is made and published first, so a usable list exists
// before the initializer, which gets this logger, starts its loaders. The flag for generated
// categories is set last, from the result of Initialize.
Logger::Logger(std::vector<LoggerOutputInitializer::LoaderFactory> loaderFactories) {
    State state;
    auto builtIn = std::make_shared<Config::DefaultOutputConfig>();
    builtInOutputConfiguration_ = MakeEntry(state, builtIn, std::source_location::current());
    if (!builtInOutputConfiguration_)
        throw InvalidOperationException("The logger's built-in output could not be created.");
    state.entries.push_back(builtInOutputConfiguration_);
    Publish(std::move(state));

    initializer_ = std::make_unique<LoggerOutputInitializer>(*this, std::move(loaderFactories));
    SetAutogenerateCategories(initializer_->Initialize());
}

Logger::~Logger() = default;

// Counts first and loads second. The other way round, a publisher could see a count of zero
// between the two steps and free the list just loaded.
Logger::Reading::Reading(const Logger& logger) : logger_(logger) {
    logger_.readers_.fetch_add(1, std::memory_order_seq_cst);
    state_ = logger_.published_.load(std::memory_order_seq_cst);
}

// The release pairs with the count's load in Publish, so everything this reader did with the list
// happens before the list is freed.
Logger::Reading::~Reading() { logger_.readers_.fetch_sub(1, std::memory_order_release); }

// Needs the writer lock, or the constructor's exclusive access, because current_ and retired_ are
// plain members.
void Logger::Publish(State state) {
    auto fresh = std::make_unique<const State>(std::move(state));
    // Must come before the count is read below: a reader that counts itself after that check then
    // finds the new list, not a retired one.
    published_.store(fresh.get(), std::memory_order_seq_cst);
    // The old list is only parked here. If readers are active, it stays until a later Publish
    // finds none.
    if (current_) retired_.push_back(std::move(current_));
    current_ = std::move(fresh);
    // A line that read a replaced list counted itself before reading it; when none is counted
    // now, every such line has finished.
    if (readers_.load(std::memory_order_seq_cst) == 0) retired_.clear();
}

// Builds the complete entry without touching the list; null means that the configuration is
// refused. Filter settings are read from the configuration once, here, so later changes to it take
// effect only when it is added again.
Logger::EntryPtr Logger::MakeEntry(const State& state, const ConfigPtr& config,
                                   const std::source_location& site) const {
    auto entry = std::make_shared<OutputConfiguration>();
    entry->config = config;
    entry->typeFilter = config->TypeFilter();
    entry->disableBuiltInOutput = config->DisableBuiltInOutput();

    std::string requested = config->OutputProviderType();
    entry->outputType = Output::LoggerOutputTypes::Resolve(requested);
    // Entries with the same resolved type share one output object. An empty type skips both
    // sharing and creation, and so leads to the refusal below.
    for (const auto& other : state.entries) {
        if (other->output && other->outputType == entry->outputType && !entry->outputType.empty()) {
            entry->output = other->output;
            break;
        }
    }
    if (!entry->output && !entry->outputType.empty())
        entry->output = Output::LoggerOutputTypes::Create(entry->outputType);
    if (!entry->output) {
        // Loading the configuration without an output would silently drop its lines; the lines
        // keep going where they went before.
        std::string className = FullClassName(*config);
        LogCategories lineCategories(site);
        Dispatch(
            state,
            [&] {
                return "Output config '" + className + "' names the output type '" + requested +
                       "', which is not a logger output. The config is not loaded.";
            },
            DefaultPriority, Severity::Error, nullptr, lineCategories);
        return nullptr;
    }

    auto categories = config->Categories();
    // Deeper categories come first, so that a lower index means a more specific rule. The sort is
    // stable, which keeps the configured order within one depth and makes "first found" hold for
    // duplicates.
    std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) {
        return PartCount(a.category) > PartCount(b.category);
    });
    std::vector<std::string> duplicates;
    for (auto& category : categories) {
        // The index equals the position the rule is about to take. A repeated category fails to
        // insert, keeps the earlier rule and is noted once, however often it recurs.
        auto [it, added] = entry->categoryIndex.emplace(category.category, entry->sortedCategories.size());
        if (added) {
            entry->sortedCategories.push_back(std::move(category));
        } else if (std::find(duplicates.begin(), duplicates.end(), category.category) == duplicates.end()) {
            duplicates.push_back(category.category);
        }
    }
    if (!duplicates.empty()) {
        LogCategories lineCategories(site);
        Dispatch(
            state,
            [&] {
                std::string text = "Output config '" + FullClassName(*config) + "' contains duplicate categories:\n";
                for (const auto& category : duplicates) text += category + "\n";
                text += "First found category will be used and duplicates will be removed. "
                        "Remove duplicates from config to get rid of this warning.";
                return text;
            },
            DefaultPriority, Severity::Warning, nullptr, lineCategories);
    }
    return entry;
}

// Edits the caller's copy and returns whether it changed, so that callers publish only real
// changes. A configuration already listed is reported and left in place.
bool Logger::AddTo(State& state, const ConfigPtr& config, const std::source_location& site) const {
    if (!config) throw ArgumentNullException("config");
    for (const auto& entry : state.entries) {
        if (entry->config == config) {
            LogCategories categories(site);
            Dispatch(
                state, [] { return std::string("You are trying to load already loaded config."); }, DefaultPriority,
                Severity::Warning, nullptr, categories);
            return false;
        }
    }
    auto entry = MakeEntry(state, config, site);
    if (!entry) return false;
    // Happens only after the entry was built: a refused configuration must not switch off the
    // built-in output.
    if (entry->disableBuiltInOutput) std::erase(state.entries, builtInOutputConfiguration_);
    state.entries.push_back(std::move(entry));
    UpdateDefault(state);
    return true;
}

bool Logger::RemoveFrom(State& state, const ConfigPtr& config) const {
    auto found = std::find_if(state.entries.begin(), state.entries.end(),
                              [&](const EntryPtr& entry) { return entry->config == config; });
    if (!config || found == state.entries.end()) return false;
    // An owning copy, because the push_back below can invalidate the iterator and the erase needs
    // a value that is not an element of the list.
    EntryPtr removed = *found;
    if (removed->disableBuiltInOutput) {
        // The built-in output returns only with the last entry that disables it. With A and B both
        // disabling, removing A leaves it off; removing B afterwards puts it back at the end of
        // the list.
        bool othersDisable = std::any_of(state.entries.begin(), state.entries.end(), [&](const EntryPtr& entry) {
            return entry != removed && entry->disableBuiltInOutput;
        });
        bool builtInListed = std::find(state.entries.begin(), state.entries.end(), builtInOutputConfiguration_) !=
                             state.entries.end();
        if (!othersDisable && !builtInListed) state.entries.push_back(builtInOutputConfiguration_);
    }
    std::erase(state.entries, removed);
    UpdateDefault(state);
    return true;
}

// Must follow each change of the entries. The first disabling entry in list order becomes the
// default, otherwise the built-in one.
void Logger::UpdateDefault(State& state) const {
    auto disabling = std::find_if(state.entries.begin(), state.entries.end(),
                                  [](const EntryPtr& entry) { return entry->disableBuiltInOutput; });
    state.defaultEntry = disabling != state.entries.end() ? *disabling : builtInOutputConfiguration_;
}

void Logger::AddConfig(const ConfigPtr& config, std::source_location site) {
    std::lock_guard lock(writer_);
    State state = Current();
    if (AddTo(state, config, site)) Publish(std::move(state));
}

void Logger::RemoveConfig(const ConfigPtr& config) {
    std::lock_guard lock(writer_);
    State state = Current();
    if (RemoveFrom(state, config)) Publish(std::move(state));
}

// Both steps work on one copy and are published together, so no line sees the list between them.
// Passing the same object twice removes and rebuilds its entry, which reads its settings again. If
// the new configuration is refused, the removal is still published.
void Logger::ReplaceConfig(const ConfigPtr& oldConfig, const ConfigPtr& newConfig, std::source_location site) {
    std::lock_guard lock(writer_);
    State state = Current();
    bool changed = oldConfig && RemoveFrom(state, oldConfig);
    if (newConfig && AddTo(state, newConfig, site)) changed = true;
    if (changed) Publish(std::move(state));
}

// Applies the cheap tests first: the entry's severity filter, then whether it has rules at all,
// and only then the categories, whose first use parses the call site.
bool Logger::Passes(const OutputConfiguration* entry, std::uint32_t priority, Severity severity,
                    LogCategories& categories) const {
    if (!entry) return true;
    if (!FilteredLogger::Passes(entry->typeFilter, severity)) return false;
    if (entry->sortedCategories.empty()) return true;
    // With generation switched off, category rules are skipped for a line whose categories are not
    // known yet; categories supplied by the caller are still matched.
    if (!categories.IsTaken() && !AutogenerateCategories()) return true;
    // The first rule in depth order that names one of the line's categories decides.
    std::size_t best = entry->sortedCategories.size();
    for (const auto& category : categories.Get()) {
        auto it = entry->categoryIndex.find(category);
        if (it != entry->categoryIndex.end()) best = std::min(best, it->second);
    }
    if (best == entry->sortedCategories.size()) return true;
    const auto& rule = entry->sortedCategories[best];
    // The minimum is inclusive: a rule with minimum 5 lets priority 5 through and drops 4.
    return FilteredLogger::Passes(rule.logTypeFilter, severity) && priority >= rule.minimumPriority;
}

bool Logger::CanDisplayLog(std::uint32_t priority, Severity severity, LogCategories& categories) const {
    Reading state(*this);
    return Passes(state->defaultEntry.get(), priority, severity, categories);
}

bool Logger::CanDisplayLog(const ConfigPtr& config, std::uint32_t priority, Severity severity,
                           LogCategories& categories) const {
    Reading state(*this);
    for (const auto& entry : state->entries)
        if (entry->config == config) return Passes(entry.get(), priority, severity, categories);
    // Null also ends here, since listed entries always hold a configuration.
    return true;
}

// Asks for the text once per accepting entry: a builder runs twice when two entries pass and not
// at all when none does. The categories object is shared by the whole loop, so the call site is
// parsed at most once. Outputs need no null check because MakeEntry refuses entries without one.
template <typename TextOf>
void Logger::Dispatch(const State& state, TextOf&& textOf, std::uint32_t priority, Severity severity,
                      Context context, LogCategories& categories) const {
    for (const auto& entry : state.entries)
        if (Passes(entry.get(), priority, severity, categories))
            entry->output->Log(textOf(), priority, severity, context);
}

void Logger::Log(const std::string& message, std::uint32_t priority, Severity severity, Context context,
                 std::source_location site) {
    LogCategories categories(site);
    // The temporary Reading lives until the end of the full expression, so the list cannot be
    // freed while Dispatch runs over it.
    Dispatch(*Reading(*this), [&]() -> const std::string& { return message; }, priority, severity, context, categories);
}

void Logger::Log(const Builder& builder, std::uint32_t priority, Severity severity, Context context,
                 std::source_location site) {
    // Tested before any filter, so an empty builder throws even when no output would show the
    // line.
    if (!builder) throw ArgumentNullException("builder");
    LogCategories categories(site);
    Dispatch(*Reading(*this), builder, priority, severity, context, categories);
}

void Logger::LogFormat(const MessageArgs& args, std::uint32_t priority, Severity severity, Context context,
                       const std::source_location& site) {
    LogCategories categories(site);
    Dispatch(*Reading(*this), [&] { return args.GetDisplayText(); }, priority, severity, context, categories);
}

// The entries are copied out before the Reading ends; their shared pointers keep them valid after
// the list itself is replaced.
std::vector<Logger::EntryPtr> Logger::OutputConfigurations() const { return Reading(*this)->entries; }

Logger::EntryPtr Logger::DefaultOutputConfiguration() const { return Reading(*this)->defaultEntry; }

}  // namespace Halvoran::FilteredLogger
