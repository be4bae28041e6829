/*
 * Keeps three lists of named factories and creates objects from them on request. Empty factories
 * are refused at registration, so creation calls an entry without checking it. A waterfall source
 * is looked up by name and its exceptions reach the caller, while targets are made all together
 * and a failing one is left out.
 */
#include "ads/crosspromo/CrossPromoFactories.h"

#include <exception>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

namespace {

// The list type is deduced because the entry type is private to CrossPromoFactories and cannot be
// named here; only T is given by the caller.
template <typename T, typename List>
std::vector<std::shared_ptr<T>> CreateEachCrossPromoTarget(const List& named) {
    std::vector<std::shared_ptr<T>> created;
    for (const auto& entry : named) {
        try {
            // Null results are dropped, so callers need no null check. If the second of three
            // factories throws, the result holds the first and third objects, in that order.
            if (auto instance = entry.factory()) created.push_back(std::move(instance));
        } catch (const std::exception& error) {
            Log::WarningFormat("[cp] Could not create {0}: {1}", entry.fullTypeName, error.what());
        }
    }
    return created;
}

}  // namespace

void CrossPromoFactories::AddWaterfallsSource(std::string fullTypeName, Factory<IWaterfallsSource> factory) {
    // An empty std::function would fail only when called; checking here puts the error at the
    // faulty registration.
    if (!factory) throw ArgumentNullException("factory");
    sources_.push_back({std::move(fullTypeName), std::move(factory)});
}

void CrossPromoFactories::AddImpressionTarget(std::string fullTypeName, Factory<IImpressionTarget> factory) {
    if (!factory) throw ArgumentNullException("factory");
    impressionTargets_.push_back({std::move(fullTypeName), std::move(factory)});
}

void CrossPromoFactories::AddClickTarget(std::string fullTypeName, Factory<IClickTarget> factory) {
    if (!factory) throw ArgumentNullException("factory");
    clickTargets_.push_back({std::move(fullTypeName), std::move(factory)});
}

bool CrossPromoFactories::HasWaterfallsSource(std::string_view fullTypeName) const {
    for (const auto& source : sources_)
        if (source.fullTypeName == fullTypeName) return true;
    return false;
}

// Duplicate names are accepted at registration, and the first one added wins. An exception from
// the factory passes through; CrossPromoService::Initialize catches it and treats it as a missing
// source.
std::shared_ptr<IWaterfallsSource> CrossPromoFactories::CreateWaterfallsSource(std::string_view fullTypeName) const {
    for (const auto& source : sources_)
        if (source.fullTypeName == fullTypeName) return source.factory();
    return nullptr;
}

std::vector<std::shared_ptr<IImpressionTarget>> CrossPromoFactories::CreateImpressionTargets() const {
    return CreateEachCrossPromoTarget<IImpressionTarget>(impressionTargets_);
}

std::vector<std::shared_ptr<IClickTarget>> CrossPromoFactories::CreateClickTargets() const {
    return CreateEachCrossPromoTarget<IClickTarget>(clickTargets_);
}

}  // namespace Halvoran::CrossPromo
