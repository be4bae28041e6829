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
    // Where the service finds the player data, as the subclass's registration takes it from
    // Core when the service is made.
    struct Environment {
        // None: initialization fails.
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
    };

    bool IsDataLoaded() const { return isDataLoaded_; }

protected:
    explicit DataRequiredService(Environment environment) : environment_(std::move(environment)) {}

    // Subclasses that extend these call the base's.
    void OnInitialize() override;
    void OnDeinitialize() override;

    // The subclass creates its properties here.
    virtual void InitializeWithData() = 0;

    // The data service in use; null before the first initialization.
    const std::shared_ptr<Halvoran::Data::IDataService>& DataService() const { return dataService_; }

private:
    void OnContainerInitialized(const std::string& containerKey);

    Environment environment_;
    std::shared_ptr<Halvoran::Data::IDataService> dataService_;
    bool isDataLoaded_ = false;
    Halvoran::ScopedSubscription containerInitialized_;
};

}  // namespace Services
