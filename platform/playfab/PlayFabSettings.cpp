#include "platform/playfab/PlayFabSettings.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

namespace PlayFab {

namespace {
std::mutex settingsMutex;
std::string titleId = PlayFabSettings::DefaultTitleId;
}  // namespace

std::string PlayFabSettings::TitleId() {
    std::lock_guard lock(settingsMutex);
    return titleId;
}

void PlayFabSettings::SetTitleId(const std::string& value) {
    const bool valid = !value.empty() && std::all_of(value.begin(), value.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
    if (!valid) throw std::invalid_argument("A title id is letters, digits, '-' and '_': '" + value + "'");
    std::lock_guard lock(settingsMutex);
    titleId = value;
}

}  // namespace PlayFab
