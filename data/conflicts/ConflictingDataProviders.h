#pragma once

#include <memory>
#include <utility>

#include "data/providers/IDataProvider.h"

namespace Halvoran::Data {

// The pair a provider reports a conflict with: the provider in use and the competing copy.
class ConflictingDataProviders : public IConflictingDataProviders {
public:
    ConflictingDataProviders(std::shared_ptr<IDataProvider> currentDataProvider,
                             std::shared_ptr<IDataProvider> alternativeDataProvider)
        : currentDataProvider_(std::move(currentDataProvider)),
          alternativeDataProvider_(std::move(alternativeDataProvider)) {}

    std::shared_ptr<IDataProvider> CurrentDataProvider() const override { return currentDataProvider_; }
    std::shared_ptr<IDataProvider> AlternativeDataProvider() const override { return alternativeDataProvider_; }

private:
    std::shared_ptr<IDataProvider> currentDataProvider_;
    std::shared_ptr<IDataProvider> alternativeDataProvider_;
};

}  // namespace Halvoran::Data
