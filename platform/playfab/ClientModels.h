#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/time/DateTime.h"

// Requests and results of the client API (the calls a player's device makes).
namespace PlayFab::ClientModels {

// An entity of the title: the player's account is Type "title_player_account".
struct EntityKey {
    std::string Id;
    std::string Type;
    friend bool operator==(const EntityKey&, const EntityKey&) = default;
};

struct EntityTokenResponse {
    std::optional<EntityKey> Entity;
    std::string EntityToken;
    std::optional<Halvoran::DateTime> TokenExpiration;
};

enum class UserDataPermission { Private, Public };

struct UserDataRecord {
    std::string Value;
    Halvoran::DateTime LastUpdated;
    UserDataPermission Permission = UserDataPermission::Private;
};

// What a login asks to receive with its result.
struct GetPlayerCombinedInfoRequestParams {
    bool GetUserData = false;
    // Only these keys; all keys when empty.
    std::vector<std::string> UserDataKeys;
};

struct GetPlayerCombinedInfoResultPayload {
    // Present only when the login asked for user data.
    std::optional<std::map<std::string, UserDataRecord>> UserData;
    std::uint32_t UserDataVersion = 0;
};

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
    std::optional<Halvoran::DateTime> LastLoginTime;
    std::optional<EntityTokenResponse> EntityToken;
    // Present only when the login asked for combined information.
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
};

struct LoginWithCustomIDRequest {
    std::string CustomId;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
    std::string AndroidDevice;
    std::string OS;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

// Sets the keys of Data and removes the keys of KeysToRemove, all in one change.
struct UpdateUserDataRequest {
    std::map<std::string, std::string> Data;
    std::vector<std::string> KeysToRemove;
    std::optional<UserDataPermission> Permission;
};

struct UpdateUserDataResult {
    // Counts the changes of the player's user data.
    std::uint32_t DataVersion = 0;
};

}  // namespace PlayFab::ClientModels
