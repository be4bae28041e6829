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

    // Whether the client leaves out the player's focus time (off by default). This client
    // collects none; the switch is global, so a caller that turns it on for one login puts it
    // back afterwards.
    static bool DisableFocusTimeCollection();
    static void SetDisableFocusTimeCollection(bool disable);

    // The base URL of a title server ("http://127.0.0.1:8080"): when set, every call goes there
    // over HTTP; empty (the default) keeps the calls in the title embedded in this process.
    static std::string TitleServerUrl();
    static void SetTitleServerUrl(const std::string& url);
    // How long a call waits for its answer before it fails with a time-out (10 s by default); a
    // value below 1 is taken as 1.
    static int RequestTimeoutMilliseconds();
    static void SetRequestTimeoutMilliseconds(int milliseconds);
};

}  // namespace PlayFab
