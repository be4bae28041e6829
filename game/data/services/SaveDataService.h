#pragma once

#include <memory>

#include "framework/config/Config.h"
#include "base/time/DateTime.h"
#include "framework/datetime/ServerDateTime.h"
#include "game/data/services/DataRequiredService.h"
#include "game/data/config/DataConfigExtension.h"

namespace Services {

// The gate through which the game's requests to save all player data reach the data service. It
// holds every save back until the initial loading has ended (Unlock), so that a half-built state
// is never written over the player's saved one, and spaces unforced saves by the interval of node
// "DataConfigExtension", measured in server time. A held or postponed request is never lost: the
// unlock or the per-frame retry performs it.
class SaveDataService : public DataRequiredService {
public:
    // Where the service finds its partners, as the registration entry takes them from Core when
    // the service is made; the configuration is read when it is initialized.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        // None: saves are not spaced.
        std::shared_ptr<Halvoran::ServerDateTime> serverDateTime;
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit SaveDataService(Environment environment)
        : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}

    // Called with the combined force flag of the save requests of one frame.
    void TrySaveData(bool force);
    // Called every frame: performs a postponed save once the interval has passed.
    void TrySaveDataIfAnyWaiting();
    // Ends the hold of the initial loading, performing a save that was asked for meanwhile.
    void Unlock();
    // Whether an unforced save may go now.
    bool CanSave() const;

    bool IsSaveDataLocked() const { return isSaveDataLocked_; }
    void SetIsSaveDataLocked(bool value) { isSaveDataLocked_ = value; }
    bool IsSaveDataWaiting() const { return isSaveDataWaiting_; }
    void SetIsSaveDataWaiting(bool value) { isSaveDataWaiting_ = value; }
    bool IsSaveRequestedWhenWasLocked() const { return isSaveRequestedWhenWasLocked_; }
    void SetIsSaveRequestedWhenWasLocked(bool value) { isSaveRequestedWhenWasLocked_ = value; }

    const std::shared_ptr<Game::DataConfigExtension>& DataConfigExtension() const { return dataConfigExtension_; }

protected:
    void OnInitialize() override;
    void InitializeWithData() override {}

private:
    void SaveNow();
    Halvoran::DateTime CurrentServerTime() const;

    Environment environment_;

    bool isSaveDataLocked_ = true;
    bool isSaveDataWaiting_ = false;
    bool isSaveRequestedWhenWasLocked_ = false;
    std::shared_ptr<Halvoran::ServerDateTime> serverDateTimeService_;
    std::shared_ptr<Game::DataConfigExtension> dataConfigExtension_ = std::make_shared<Game::DataConfigExtension>();
    Halvoran::DateTime lastSaveDataTime_ = Halvoran::DateTime::MinValue;
};

}  // namespace Services
