#include "platform/playfab/PlayFabSettings.h"

#include <mutex>
#include <stdexcept>

#include "server/title/Title.h"

namespace PlayFab {

namespace {
std::mutex settingsMutex;
std::string titleId = PlayFabSettings::DefaultTitleId;
bool disableFocusTimeCollection = false;
std::string titleServerUrl;
int requestTimeoutMilliseconds = 10'000;
}  // namespace

std::string PlayFabSettings::TitleId() {
    std::lock_guard lock(settingsMutex);
    return titleId;
}

void PlayFabSettings::SetTitleId(const std::string& value) {
    if (!Server::Title::IsValidTitleId(value)) throw std::invalid_argument("A title id is letters, digits, '-' and '_': '" + value + "'");
    std::lock_guard lock(settingsMutex);
    titleId = value;
}

bool PlayFabSettings::DisableFocusTimeCollection() {
    std::lock_guard lock(settingsMutex);
    return disableFocusTimeCollection;
}

void PlayFabSettings::SetDisableFocusTimeCollection(bool disable) {
    std::lock_guard lock(settingsMutex);
    disableFocusTimeCollection = disable;
}

std::string PlayFabSettings::TitleServerUrl() {
    std::lock_guard lock(settingsMutex);
    return titleServerUrl;
}

void PlayFabSettings::SetTitleServerUrl(const std::string& url) {
    std::lock_guard lock(settingsMutex);
    titleServerUrl = url;
}

int PlayFabSettings::RequestTimeoutMilliseconds() {
    std::lock_guard lock(settingsMutex);
    return requestTimeoutMilliseconds;
}

void PlayFabSettings::SetRequestTimeoutMilliseconds(int milliseconds) {
    std::lock_guard lock(settingsMutex);
    requestTimeoutMilliseconds = milliseconds < 1 ? 1 : milliseconds;
}

}  // namespace PlayFab
