/*
 * Picks the source of the container at login and writes it back as a single user-data record.
 * ReadLoginResult ends in one of four ways: failure, the file load, an unreadable record or the
 * finished map. PersistAll serializes the map into the same key that the login reads.
 */
#include "data/playfab/ConversionFromFilePlayFabDataProvider.h"

#include <utility>

#include "backend/login/LoginResult.h"
#include "data/playfab/PlayerDataPlayFabDataProvider.h"
#include "framework/logging/Log.h"
#include "base/text/Utf16.h"

namespace Halvoran::PlayFab {

void ConversionFromFilePlayFabDataProvider::ReadLoginResult(const GameBackend::ILoginResult* loginResult) {
    TakeLoginEntity(loginResult);
    const auto playFabResult = PlayFabLoginResultOf(loginResult);
    if (!playFabResult || !playFabResult->InfoResultPayload || !playFabResult->InfoResultPayload->UserData) {
        // Without user data there is no telling whether the key holds a record, so this fails
        // instead of falling back to the file.
        Log::ErrorFormat("{0} {1}. The login result carries no user data for provider {2}.", LogName(),
                         "LoginSucceeded", DataIdentifier());
        Fail();
        return;
    }
    const auto& userData = *playFabResult->InfoResultPayload->UserData;
    const auto record = userData.find(std::string(PlayerDataPlayFabDataProvider::CombinedDataKey));
    // An empty value counts as no record, just like a missing key.
    if (record == userData.end() || record->second.Value.empty()) {
        LoadFile();
        return;
    }
    const std::string& value = record->second.Value;
    Log::InfoFormat("{0} {1}. Received save record for provider {2}. Data size is '{3}'", LogName(), "LoginSucceeded",
                    DataIdentifier(), Text::Utf16Length(value));
    // Cleared before parsing, so that both the unreadable and the completed outcome follow it.
    SetInitializing(false);
    Data::DataMap map;
    try {
        // Only the parsing is guarded: an exception out of Complete is not taken for an unreadable
        // record.
        map = ReadMap(value);
    } catch (...) {
        CompleteUnreadable("save record", std::current_exception(), value);
        return;
    }
    Complete(std::move(map));
}

void ConversionFromFilePlayFabDataProvider::PersistAll(Callback callback) {
    if (!EnsureMap(callback)) return;
    // The whole map goes out each time, whichever entries changed.
    SendUserDataUpdate({{std::string(PlayerDataPlayFabDataProvider::CombinedDataKey), WriteMap(*Map())}}, {},
                       std::move(callback));
}

void ConversionFromFilePlayFabDataProvider::IsProfileEmpty(const std::string&, ProfileEmptyCallback callback) {
    ProfileNotSupported(callback);
}

void ConversionFromFilePlayFabDataProvider::DeleteProfileData(const std::string&, Callback callback) {
    ProfileNotSupported(callback);
}

}  // namespace Halvoran::PlayFab
