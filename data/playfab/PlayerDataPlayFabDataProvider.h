#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/playfab/PlayFabLoginDataProvider.h"

namespace Halvoran::PlayFab {

// The user-data form of a save record: the keys to write and the keys to remove in the one
// update that replaces the record.
struct CombinedDataUpdate {
    std::map<std::string, std::string> Data;
    std::vector<std::string> KeysToRemove;
};

// Keeps a container's map in the PlayFab user data of the logged-in player, as one JSON text
// under "CombinedData", continued in "CombinedData_0" to "CombinedData_2" when it is longer
// than one record holds. The map arrives with the login result; every save rewrites the
// whole record in one update.
class PlayerDataPlayFabDataProvider : public PlayFabLoginDataProvider {
public:
    static constexpr std::string_view CombinedDataKey = "CombinedData";
    // Numbered parts after the main key.
    static constexpr int MaxSplitDataParts = 3;
    // Characters (UTF-16 code units) per part.
    static constexpr std::size_t SplitDataSize = 275000;
    // The device's note, per provider, of the player whose record its last save filled with
    // entries: a record of that player found empty later lost them, and is read as damaged.
    static constexpr std::string_view SavedEntriesKeyPrefix = "halvoran.data.savedEntries.";

    explicit PlayerDataPlayFabDataProvider(Environment environment)
        : PlayFabLoginDataProvider("PlayerDataPlayFabDataProvider", std::move(environment)) {}

    // Removes the save record from the player's user data; the map in memory stays.
    void DeleteProfileData(const std::string& profileIdentifier, Callback callback) override;
    // These providers keep no profiles: logs "Profile not supported" and answers (false, false).
    void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) override;

    // "CombinedData_<index>".
    static std::string PartKey(int index);
    // The update that stores the text: the parts, and the numbered keys beyond the last part.
    // None when the text needs more parts than a read takes back (it would come back cut).
    static std::optional<CombinedDataUpdate> Split(std::string_view text);
    // The update that removes the whole record.
    static CombinedDataUpdate RemoveAll();

protected:
    void ReadLoginResult(const GameBackend::ILoginResult* loginResult) override;
    void PersistAll(Callback callback) override;

    // The stored text of the map, and the map of a stored text (none: there is a record, but
    // this device cannot hold its map). Reading errors are exceptions.
    virtual std::string EncodeMap(const Data::DataMap& map);
    virtual std::optional<Data::DataMap> DecodeMap(const std::string& text);

private:
    std::string SavedEntriesKey() const;
    bool SavedEntriesBefore() const;
    void RememberSavedEntries(bool hadEntries) const;

    // The player whose record the last read took.
    std::string recordOwner_;
};

}  // namespace Halvoran::PlayFab
