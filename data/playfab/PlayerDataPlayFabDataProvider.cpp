#include "data/playfab/PlayerDataPlayFabDataProvider.h"

#include <utility>

#include "backend/login/LoginResult.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "base/text/Format.h"
#include "base/text/Utf16.h"

namespace Halvoran::PlayFab {

std::string PlayerDataPlayFabDataProvider::PartKey(int index) {
    return Text::FormatWith("{0}_{1}", CombinedDataKey, index);
}

std::optional<CombinedDataUpdate> PlayerDataPlayFabDataProvider::Split(std::string_view text) {
    CombinedDataUpdate update;
    // Part 0 is the main key, part k the numbered key k - 1. A cut never splits a character.
    int part = 0;
    std::size_t offset = 0;
    do {
        if (part > MaxSplitDataParts) return std::nullopt;
        const std::string_view rest = text.substr(offset);
        const std::size_t bytes = Text::Utf16PrefixBytes(rest, SplitDataSize);
        update.Data[part == 0 ? std::string(CombinedDataKey) : PartKey(part - 1)] = std::string(rest.substr(0, bytes));
        offset += bytes;
        ++part;
    } while (offset < text.size());
    for (int index = part - 1; index < MaxSplitDataParts; ++index) update.KeysToRemove.push_back(PartKey(index));
    return update;
}

CombinedDataUpdate PlayerDataPlayFabDataProvider::RemoveAll() {
    CombinedDataUpdate update;
    update.KeysToRemove.emplace_back(CombinedDataKey);
    for (int index = 0; index < MaxSplitDataParts; ++index) update.KeysToRemove.push_back(PartKey(index));
    return update;
}

void PlayerDataPlayFabDataProvider::ReadLoginResult(const GameBackend::ILoginResult* loginResult) {
    constexpr std::string_view Event = "LoginSucceeded";
    SetInitializing(false);

    const auto playFabResult = PlayFabLoginResultOf(loginResult);
    if (!playFabResult || !playFabResult->InfoResultPayload || !playFabResult->InfoResultPayload->UserData) {
        Log::ErrorFormat("{0} {1}. The login result carries no user data for provider {2}.", LogName(), Event,
                         DataIdentifier());
        Fail();
        return;
    }
    const auto& userData = *playFabResult->InfoResultPayload->UserData;
    std::string text;
    if (const auto main = userData.find(std::string(CombinedDataKey)); main != userData.end()) {
        const std::string& value = main->second.Value;
        Log::InfoFormat("{0} {1}. Received {2} save record for provider {3}. Data size is '{4}'", LogName(), Event,
                        CombinedDataKey, DataIdentifier(), Text::Utf16Length(value));
        if (value.empty()) {
            // Never written so: a save always stores a map. What was there is gone or cut off.
            CompleteUnreadable("save record", std::make_exception_ptr(FormatException("The save record is empty.")),
                               value);
            return;
        }
        text = value;
    }
    for (int index = 0; index < MaxSplitDataParts; ++index) {
        const std::string key = PartKey(index);
        const auto part = userData.find(key);
        if (part == userData.end()) break;
        Log::InfoFormat("{0} {1}. Received {2} save record for provider {3}. Data size is '{4}'", LogName(), Event, key,
                        DataIdentifier(), Text::Utf16Length(part->second.Value));
        text += part->second.Value;
    }

    recordOwner_ = playFabResult->PlayFabId;
    std::optional<Data::DataMap> map;
    try {
        map = text.empty() ? std::optional<Data::DataMap>(Data::DataMap{}) : DecodeMap(text);
        if (map && map->Empty() && SavedEntriesBefore()) {
            throw FormatException("The save record holds no entries, but this device saved entries there for this "
                                  "player before.");
        }
    } catch (...) {
        CompleteUnreadable("save record", std::current_exception(), text);
        return;
    }
    Complete(std::move(map));
}

// A record that lost its entries reads like the one of a new player. Only the device that
// wrote entries for this player can tell them apart, so it remembers whether its last save
// held any: a new player, a cleared record and another player on this device stay quiet.
std::string PlayerDataPlayFabDataProvider::SavedEntriesKey() const {
    return std::string(SavedEntriesKeyPrefix) + DataIdentifier();
}

bool PlayerDataPlayFabDataProvider::SavedEntriesBefore() const {
    return !recordOwner_.empty() && ::Engine::PlayerPrefs::GetString(SavedEntriesKey()) == recordOwner_;
}

void PlayerDataPlayFabDataProvider::RememberSavedEntries(bool hadEntries) const {
    if (recordOwner_.empty()) return;
    const std::string key = SavedEntriesKey();
    const bool remembered = ::Engine::PlayerPrefs::GetString(key) == recordOwner_;
    if (hadEntries == remembered) return;
    if (hadEntries)
        ::Engine::PlayerPrefs::SetString(key, recordOwner_);
    else
        ::Engine::PlayerPrefs::DeleteKey(key);
    ::Engine::PlayerPrefs::Save();
}

std::string PlayerDataPlayFabDataProvider::EncodeMap(const Data::DataMap& map) { return WriteMap(map); }

std::optional<Data::DataMap> PlayerDataPlayFabDataProvider::DecodeMap(const std::string& text) { return ReadMap(text); }

void PlayerDataPlayFabDataProvider::PersistAll(Callback callback) {
    if (!EnsureMap(callback)) return;
    const std::string text = EncodeMap(*Map());
    auto update = Split(text);
    if (!update) {
        // Parts past the last one read back would come back cut: the save is refused, and what the
        // backend holds stays readable.
        Log::ErrorFormat(
            "{0}: the save record of provider {1} is {2} characters long; at most {3} fit. Nothing was saved.",
            LogName(), DataIdentifier(), Text::Utf16Length(text), SplitDataSize * (1 + MaxSplitDataParts));
        Report(callback, false);
        return;
    }
    const bool hasEntries = !Map()->Empty();
    SendUserDataUpdate(std::move(update->Data), std::move(update->KeysToRemove),
                       [this, ticket = Ticket(), hasEntries, callback = std::move(callback)](bool stored) {
                           if (stored && IsAlive(ticket)) RememberSavedEntries(hasEntries);
                           Report(callback, stored);
                       });
}

void PlayerDataPlayFabDataProvider::DeleteProfileData(const std::string&, Callback callback) {
    CombinedDataUpdate update = RemoveAll();
    SendUserDataUpdate(std::move(update.Data), std::move(update.KeysToRemove),
                       [this, ticket = Ticket(), callback = std::move(callback)](bool stored) {
                           if (stored && IsAlive(ticket)) RememberSavedEntries(false);
                           Report(callback, stored);
                       });
}

void PlayerDataPlayFabDataProvider::IsProfileEmpty(const std::string&, ProfileEmptyCallback callback) {
    ProfileNotSupported(callback);
}

}  // namespace Halvoran::PlayFab
