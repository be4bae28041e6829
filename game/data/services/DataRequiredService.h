#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/facade/data/IDataService.h"
#include "framework/services/CoreService.h"

namespace Services {

// Base of the game services whose state lives in player data. The data service reports its
// initialization before its containers have loaded, so such a service sets up its properties
// only once the default cloud container (the game's state on the backend) is initialized, and
// again each time that container reports a new initialization.
class DataRequiredService : public Halvoran::CoreService {
public:
    bool IsDataLoaded() const { return isDataLoaded_; }

protected:
    // Uses Core's data service (found when initialized).
    DataRequiredService() = default;
    // Uses the given data service (empty: Core's).
    explicit DataRequiredService(std::shared_ptr<Halvoran::Data::IDataService> dataService)
        : explicitDataService_(std::move(dataService)) {}
    ~DataRequiredService() override;

    // Subclasses that extend these call the base's.
    void OnInitialize() override;
    void OnDeinitialize() override;

    // The subclass creates its properties here.
    virtual void InitializeWithData() = 0;

    // The data service in use; null before the first initialization.
    const std::shared_ptr<Halvoran::Data::IDataService>& DataService() const { return dataService_; }

private:
    void OnContainerInitialized(const std::string& containerKey);
    void Unsubscribe();

    std::shared_ptr<Halvoran::Data::IDataService> explicitDataService_;
    std::shared_ptr<Halvoran::Data::IDataService> dataService_;
    Halvoran::EventToken containerInitializedToken_;
    bool isDataLoaded_ = false;
};

}  // namespace Services
