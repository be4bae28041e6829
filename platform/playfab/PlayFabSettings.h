#pragma once

#include <string>

namespace PlayFab {

// The client's settings. The title names the local title's database and addresses, so two
// titles on one device keep separate players.
class PlayFabSettings {
public:
    static constexpr const char* DefaultTitleId = "LOCAL";

    static std::string TitleId();
    // Letters, digits, '-' and '_' only (the id becomes part of a file name); anything else,
    // or an empty id, is refused with std::invalid_argument.
    static void SetTitleId(const std::string& titleId);
};

}  // namespace PlayFab
