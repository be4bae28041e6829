#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Halvoran::FilteredLogger {

// The names of the code that logged a line.
struct CallSiteName {
    std::string nameSpace;  // dotted, empty for code outside any namespace
    std::string className;
    std::string methodName;
};

// The categories of one line: its namespace, namespace and class, and namespace, class and
// method, as dotted prefixes of one path, shortest first. Taken from the call site only when a
// filter first asks for them, and at most once per line.
class LogCategories {
public:
    // A line without categories.
    LogCategories() = default;
    // Categories taken from the code at the call site, on first use.
    explicit LogCategories(const std::source_location& site) : site_(site), hasSite_(true) {}
    // Categories the caller knows already.
    explicit LogCategories(std::vector<std::string> categories)
        : categories_(std::move(categories)), taken_(true) {}

    bool IsTaken() const { return taken_; }
    // Takes the categories when that has not happened yet; empty when the call site has no
    // class (a free function outside any namespace, for example).
    const std::vector<std::string>& Get();

    // Reads g++'s function name of a call site ("void Halvoran::Config::ConfigTools::LoadConfig(...)").
    // Template arguments are dropped (Halvoran::SmartProperty<T>::SetValue is class SmartProperty),
    // a lambda stands for its enclosing method, anonymous namespaces are passed over. C++ does not
    // say whether a qualifier names a namespace or a class, so a free function in a namespace
    // reads as a method of a class named after the last namespace segment, and a nested class
    // has its enclosing class as the last namespace segment. None without a class.
    static std::optional<CallSiteName> ParseFunctionName(std::string_view functionName);
    static std::vector<std::string> FromName(const CallSiteName& name);

private:
    std::source_location site_{};
    bool hasSite_ = false;
    std::vector<std::string> categories_;
    bool taken_ = false;
};

}  // namespace Halvoran::FilteredLogger
