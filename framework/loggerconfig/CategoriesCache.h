#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/logging/config/CategoryConfig.h"

namespace Halvoran::FilteredLoggerConfigurator {

// The combined rule list of a logger settings object, made on the first request and kept. The
// logger may be built on any thread, so the first request is guarded. A copied settings object
// starts without a cached list (it makes its own from its own fields).
class CategoriesCache {
public:
    using Categories = std::vector<FilteredLogger::Config::CategoryConfig>;

    CategoriesCache() = default;
    CategoriesCache(const CategoriesCache&) {}
    CategoriesCache& operator=(const CategoriesCache&) {
        Clear();
        return *this;
    }

    Categories GetOrMake(const std::function<Categories()>& make) const {
        std::lock_guard lock(mutex_);
        if (!list_) list_ = make();
        return *list_;
    }
    bool IsMade() const {
        std::lock_guard lock(mutex_);
        return list_.has_value();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }

private:
    mutable std::mutex mutex_;
    mutable std::optional<Categories> list_;
};

}  // namespace Halvoran::FilteredLoggerConfigurator
