#include "framework/diagnostics/Performance.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "framework/logging/Log.h"

namespace Halvoran::Diagnostics {

namespace {

constexpr std::string_view kPreamble = "Performance:";
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr double kTicksPerSecond = 10'000'000.0;

using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class Stopwatch {
public:
    void Restart() {
        accumulated_ = Clock::duration::zero();
        startedAt_ = Clock::now();
        running_ = true;
    }
    void Stop() {
        if (!running_) return;
        accumulated_ += Clock::now() - startedAt_;
        running_ = false;
    }
    std::int64_t ElapsedTicks() const {
        auto elapsed = accumulated_ + (running_ ? Clock::now() - startedAt_ : Clock::duration::zero());
        return std::chrono::duration_cast<Ticks>(elapsed).count();
    }

private:
    Clock::duration accumulated_{};
    Clock::time_point startedAt_{};
    bool running_ = false;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Stopwatch, std::less<>> registeredExecutions;
};

Registry& Executions() {
    static Registry registry;
    return registry;
}

}  // namespace

void Performance::StartExecution(std::string_view key) {
    auto& registry = Executions();
    std::lock_guard lock(registry.mutex);
    auto it = registry.registeredExecutions.find(key);
    if (it == registry.registeredExecutions.end()) it = registry.registeredExecutions.emplace(std::string(key), Stopwatch{}).first;
    it->second.Restart();
}

void Performance::EndExecution(std::string_view key) {
    std::optional<std::int64_t> ticks;
    {
        auto& registry = Executions();
        std::lock_guard lock(registry.mutex);
        auto it = registry.registeredExecutions.find(key);
        if (it != registry.registeredExecutions.end()) {
            it->second.Stop();
            ticks = it->second.ElapsedTicks();
        }
    }
    if (!ticks) {
        if (Log::IsCreated()) Log::InfoFormat("{0} The key \"{1}\" not being currently measured. ignoring", kPreamble, key);
        return;
    }
    constexpr std::string_view format = "{0} Execution of \"{1}\" took {2} ms ({3} ticks)";
    auto milliseconds = *ticks / kTicksPerMillisecond;
    Log::InfoFormat(format, kPreamble, key, milliseconds, *ticks);
}

bool Performance::TryGetExecutionTimeTicks(std::string_view key, std::int64_t& ticks) {
    {
        auto& registry = Executions();
        std::lock_guard lock(registry.mutex);
        auto it = registry.registeredExecutions.find(key);
        if (it != registry.registeredExecutions.end()) {
            ticks = it->second.ElapsedTicks();
            return true;
        }
    }
    Log::InfoFormat("{0} The key \"{1}\" has not been measured", kPreamble, key);
    ticks = 0;
    return false;
}

bool Performance::TryGetExecutionTimeSeconds(std::string_view key, float& seconds) {
    std::int64_t ticks = 0;
    bool found = TryGetExecutionTimeTicks(key, ticks);
    seconds = found ? static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond) : 0.0f;
    return found;
}

}  // namespace Halvoran::Diagnostics
