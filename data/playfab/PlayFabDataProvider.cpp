/*
 * Connects the login and map handling of the base classes to the entity-file calls of the data
 * service. A login result first settles which entity owns the file, then starts the download. A
 * save writes the whole map to text and hands it to the upload. When there is no data service, the
 * operations log an error and report failure.
 */
#include "data/playfab/PlayFabDataProvider.h"

#include <utility>

#include "data/playfab/PlayFabDataService.h"
#include "framework/logging/Log.h"

namespace Halvoran::PlayFab {

void PlayFabDataProvider::ReadLoginResult(const GameBackend::ILoginResult* loginResult) {
    // The entity comes first: the service asks this provider for it as soon as LoadFile calls it.
    TakeLoginEntity(loginResult);
    LoadFile();
}

void PlayFabDataProvider::PersistAll(Callback callback) {
    if (!EnsureMap(callback)) return;
    const auto service = DataService();
    if (!service) {
        Log::ErrorFormat("{0}: there is no PlayFab data service; provider {1} cannot save.", LogName(),
                         DataIdentifier());
        Report(callback, false);
        return;
    }
    const ReadTicket ticket = Ticket();
    // The map becomes text here, so changes made while the upload runs wait for the next save.
    service->UploadSaveFileForProvider(WriteMap(*Map()), *this, [ticket, callback](bool success) {
        if (IsAlive(ticket)) Report(callback, success);
    });
}

void PlayFabDataProvider::IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) {
    const auto service = DataService();
    if (!service) {
        Log::ErrorFormat("{0}: there is no PlayFab data service to look for profile '{1}'.", LogName(),
                         profileIdentifier);
        if (callback) callback(false, false);
        return;
    }
    // ContainsFile answers before it returns, so no ticket is needed. Before any read it says
    // (true, false), which arrives here as (true, true).
    service->ContainsFile(*this, profileIdentifier, [callback](bool success, bool contains) {
        if (callback) callback(success, !contains);
    });
}

void PlayFabDataProvider::DeleteProfileData(const std::string& profileIdentifier, Callback callback) {
    const auto service = DataService();
    if (!service) {
        Log::ErrorFormat("{0}: there is no PlayFab data service to delete profile '{1}'.", LogName(),
                         profileIdentifier);
        Report(callback, false);
        return;
    }
    const ReadTicket ticket = Ticket();
    service->DeleteFile(*this, profileIdentifier, [ticket, callback](bool success) {
        if (IsAlive(ticket)) Report(callback, success);
    });
}

}  // namespace Halvoran::PlayFab
