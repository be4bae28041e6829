#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Lets a test set the process locale's variables (for itself and the programs it starts) and
// puts all of them back when it goes.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // The device's locale, as LANG alone gives it in a desktop session.
    static void Set(const std::string& locale) {
        Clear();
        setenv("LANG", locale.c_str(), 1);
    }
    // No locale variable at all.
    static void Clear() {
        for (const char* name : Names) unsetenv(name);
    }

    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace TestSupport
