#pragma once

#include <string>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// A player's public identity. Field names are the server's JSON keys.
struct UserData {
    // The backend's player id.
    std::string id;
    std::string name;
    // A decimal number as text.
    std::string avatarId;
    bool isPremium = false;

    HALVORAN_FIELDS(UserData) {
        HALVORAN_FIELD(id);
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(avatarId);
        HALVORAN_FIELD(isPremium);
    }
};

// One participant of a match.
struct MatchUserData : UserData {
    // The avatar a computer-played opponent gets.
    bool isFemaleAvatar = false;
    // The opponent is played by the device.
    bool isBot = false;
    int Trophies = 0;
    // Not read by the client.
    std::string customData;

    HALVORAN_FIELDS(MatchUserData) {
        HALVORAN_FIELD(isFemaleAvatar);
        HALVORAN_FIELD(isBot);
        HALVORAN_FIELD(Trophies);
        HALVORAN_FIELD(customData);
    }
};

}  // namespace Halvoran::GameBackend
