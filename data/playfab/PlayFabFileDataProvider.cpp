/*
 * Reads a provider's entity file once a login is there and turns its text into the provider's map.
 * Initialize joins or starts a read, the login base calls back into the derived class, and that
 * class settles the entity and calls LoadFile. OnFileReceived then ends the read in one of three
 * ways: failed, unreadable or complete.
 */
#include "data/playfab/PlayFabFileDataProvider.h"

#include <utility>

#include "backend/login/LoginResult.h"
#include "data/playfab/PlayFabDataService.h"
#include "framework/logging/Log.h"
#include "base/text/Utf16.h"

namespace Halvoran::PlayFab {

void PlayFabFileDataProvider::Initialize(Callback callback) {
    if (IsInitialized()) {
        Log::WarningFormat("Redundant call to initialization of {0}. Provider already initialized.", LogName());
        Report(callback, true);
        return;
    }
    Initialize(std::nullopt, std::move(callback));
}

void PlayFabFileDataProvider::Initialize(std::optional<::PlayFab::ClientModels::EntityKey> entityKey,
                                         Callback callback) {
    // A caller who joins a read under way only adds a callback; the entity passed along is
    // ignored, since the running read keeps its own.
    if (!JoinInitialization(std::move(callback))) return;
    entityKey_ = std::move(entityKey);
    AwaitLogin();
}

void PlayFabFileDataProvider::TakeLoginEntity(const GameBackend::ILoginResult* loginResult) {
    // An entity set beforehand is kept. If the login result brings none either, the data service
    // still falls back to the login service's entity.
    if (entityKey_) return;
    const auto playFabResult = PlayFabLoginResultOf(loginResult);
    if (playFabResult && playFabResult->EntityToken && playFabResult->EntityToken->Entity)
        entityKey_ = playFabResult->EntityToken->Entity;
}

void PlayFabFileDataProvider::LoadFile() {
    const auto service = DataService();
    if (!service) {
        Log::ErrorFormat("{0}: there is no PlayFab data service; provider {1} cannot read its file.", LogName(),
                         DataIdentifier());
        Fail();
        return;
    }
    const ReadTicket ticket = Ticket();
    service->GetSaveFileForProvider(*this, [this, ticket](bool success, const std::optional<std::string>& text) {
        // A reply whose ticket is no longer current is dropped before it can change the map.
        if (IsCurrent(ticket)) OnFileReceived(success, text);
    });
}

void PlayFabFileDataProvider::OnFileReceived(bool success, const std::optional<std::string>& textOrError) {
    if (textOrError) Log::Info(*textOrError);
    if (!success) {
        Log::Error(textOrError.value_or(std::string("The file could not be read.")));
        Fail();
        return;
    }
    Log::InfoFormat("{0} {1}. Received save file for provider {2}. File size is '{3}'", LogName(), "LoginSucceeded",
                    DataIdentifier(), textOrError ? Text::Utf16Length(*textOrError) : 0);
    Data::DataMap map;
    try {
        // No file leaves the map empty and completes normally. A file with no text is different:
        // ReadMap throws on it, and it counts as unreadable.
        if (textOrError) map = ReadMap(*textOrError);
    } catch (...) {
        // Only the parsing of a present text can throw above, so the text surely exists here.
        CompleteUnreadable("file", std::current_exception(), *textOrError);
        return;
    }
    Complete(std::move(map));
}

}  // namespace Halvoran::PlayFab
