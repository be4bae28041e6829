#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/crosspromo/IClickTarget.h"
#include "ads/crosspromo/IImpressionTarget.h"
#include "ads/crosspromo/IWaterfallsSource.h"

namespace Halvoran::CrossPromo {

// The classes the cross-promotion service creates by name or by kind: waterfall sources by the
// full type name that node "CrossPromo" gives, and every impression and click target. Kept as a
// registry of factories, filled by the area's registration (DefaultCrossPromoFactories), so
// that a name from configuration can only ever make one of these classes.
class CrossPromoFactories {
public:
    template <typename T>
    using Factory = std::function<std::shared_ptr<T>()>;

    void AddWaterfallsSource(std::string fullTypeName, Factory<IWaterfallsSource> factory);
    void AddImpressionTarget(std::string fullTypeName, Factory<IImpressionTarget> factory);
    void AddClickTarget(std::string fullTypeName, Factory<IClickTarget> factory);

    template <typename T>
    void AddWaterfallsSource(std::string fullTypeName) {
        AddWaterfallsSource(std::move(fullTypeName), [] { return std::make_shared<T>(); });
    }
    template <typename T>
    void AddImpressionTarget(std::string fullTypeName) {
        AddImpressionTarget(std::move(fullTypeName), [] { return std::make_shared<T>(); });
    }
    template <typename T>
    void AddClickTarget(std::string fullTypeName) {
        AddClickTarget(std::move(fullTypeName), [] { return std::make_shared<T>(); });
    }

    bool HasWaterfallsSource(std::string_view fullTypeName) const;
    // A new source of the named class; null for an unknown name or a factory that gives none.
    std::shared_ptr<IWaterfallsSource> CreateWaterfallsSource(std::string_view fullTypeName) const;
    // One new object of each registered target class, in registration order; a factory that
    // throws or gives none is skipped.
    std::vector<std::shared_ptr<IImpressionTarget>> CreateImpressionTargets() const;
    std::vector<std::shared_ptr<IClickTarget>> CreateClickTargets() const;

private:
    template <typename T>
    struct Named {
        std::string fullTypeName;
        Factory<T> factory;
    };
    std::vector<Named<IWaterfallsSource>> sources_;
    std::vector<Named<IImpressionTarget>> impressionTargets_;
    std::vector<Named<IClickTarget>> clickTargets_;
};

}  // namespace Halvoran::CrossPromo
