/*
 * Turns save requests into a save now, a save at unlock or a postponed save. Two flags carry the
 * outstanding requests: one for those made under the lock, one for those made too soon after the
 * last save. Either way several requests end in one save, since a flag holds no count.
 */
#include "game/data/services/SaveDataService.h"

#include "framework/logging/Log.h"
#include "game/data/config/GameConfigNodes.h"

namespace Services {

void SaveDataService::OnInitialize() {
    // Every start holds saving again until its own initial loading has ended.
    isSaveDataLocked_ = true;
    isSaveDataWaiting_ = false;
    isSaveRequestedWhenWasLocked_ = false;
    DataRequiredService::OnInitialize();
    serverDateTimeService_ = environment_.serverDateTime;
    if (!serverDateTimeService_)
        Halvoran::Log::Warning("SaveDataService found no server time: saves are not spaced.");
    dataConfigExtension_ = Game::ReadConfigNode<Game::DataConfigExtension>(environment_.config);
}

void SaveDataService::TrySaveData(bool force) {
    if (isSaveDataLocked_) {
        // The force flag need not be kept, because Unlock saves without asking CanSave.
        isSaveRequestedWhenWasLocked_ = true;
        return;
    }
    if (force || CanSave()) {
        SaveNow();
        return;
    }
    isSaveDataWaiting_ = true;
}

void SaveDataService::TrySaveDataIfAnyWaiting() {
    if (isSaveDataWaiting_) TrySaveData(false);
}

void SaveDataService::Unlock() {
    if (!isSaveDataLocked_) return;
    isSaveDataLocked_ = false;
    if (isSaveRequestedWhenWasLocked_) {
        isSaveRequestedWhenWasLocked_ = false;
        SaveNow();
    }
}

bool SaveDataService::CanSave() const {
    if (!dataConfigExtension_->UseSaveBatching) return true;
    // Without a time source the interval cannot be measured; holding saves for ever would lose
    // them, so they go.
    if (!serverDateTimeService_ || !serverDateTimeService_->WasReceived()) return true;
    // With an interval of 10 seconds, a request 4 seconds after the last save waits and one at 10
    // seconds goes. The last save time starts at MinValue, so the first save isn't held up by the
    // interval.
    const double elapsed = (CurrentServerTime() - lastSaveDataTime_).TotalSeconds();
    return elapsed >= static_cast<double>(dataConfigExtension_->SaveBatchingTimeInS);
}

void SaveDataService::SaveNow() {
    // Forced and unlock saves set the time too, so they also restart the interval for unforced
    // ones.
    lastSaveDataTime_ = CurrentServerTime();
    isSaveDataWaiting_ = false;
    if (DataService()) DataService()->SaveAll();
}

Halvoran::DateTime SaveDataService::CurrentServerTime() const {
    return serverDateTimeService_ ? serverDateTimeService_->Current() : Halvoran::DateTime::MinValue;
}

}  // namespace Services
