/*
 * Holds the provider's data as a map in memory and fills it once the player has logged in.
 * Initialize queues the caller and waits for the login if need be, then Read passes the result to
 * the derived class, which ends the read through Complete, CompleteUnreadable or Fail. These three
 * and Deinitialize clear the in-progress flag before they answer the queued callers. Getters and
 * setters work on the map alone, and nothing reaches the backend until one of the Persist methods
 * runs. Data that could not be read blocks saving, so that it is not overwritten.
 */
#include "data/playfab/PlayFabLoginDataProvider.h"

#include <cctype>
#include <utility>

#include "backend/login/PlayFabLoginService.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/logging/ExceptionText.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace Halvoran::PlayFab {

using Serialization::Json::Json;

PlayFabLoginDataProvider::~PlayFabLoginDataProvider() = default;

std::string PlayFabLoginDataProvider::WriteMap(const Data::DataMap& map) { return Json::SerializeToString(map); }

Data::DataMap PlayFabLoginDataProvider::ReadMap(std::string_view text) {
    // The reader takes an array or a bare value for some map; stored data is only ever an object.
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    // Text such as "[1]", "null" or nothing but spaces ends here, while an object with leading
    // spaces passes. OnFileReceived catches the exception and marks the data unreadable.
    if (start == text.size() || text[start] != '{') throw FormatException("The stored data is not a JSON object.");
    auto map = Json::DeserializeFromString<Data::DataMap>(text);
    if (!map) throw FormatException("The stored data holds no readable map.");
    return std::move(*map);
}

void PlayFabLoginDataProvider::Initialize(Callback callback) {
    if (IsInitialized()) {
        Log::WarningFormat("Redundant call to initialization of {0}. Provider already initialized.", logName_);
        Report(callback, true);
        return;
    }
    if (JoinInitialization(std::move(callback))) AwaitLogin();
}

bool PlayFabLoginDataProvider::JoinInitialization(Callback callback) {
    // Queued before the login is looked at, because the read can fail or finish within the same
    // call and must find the callback to answer it.
    initializeCallback_.push_back(std::move(callback));
    if (isInitializing_) {
        Log::WarningFormat("Redundant call to initialization of {0}. Initialization in progress.", logName_);
        return false;
    }
    // The true result makes this caller the one who starts the read; later ones get false and only
    // wait for its outcome.
    isInitializing_ = true;
    return true;
}

void PlayFabLoginDataProvider::AwaitLogin() {
    const auto service = LoginService();
    if (service && service->IsLoggedIn()) {
        // The player is already logged in, so the last result serves and no event is awaited.
        Read(service->LastLoginResult().get());
        return;
    }
    if (!service) {
        // Without the service no login will ever come; waiting would leave the container hanging.
        Log::ErrorFormat("{0}: there is no PlayFab login service; provider {1} cannot read its data.", logName_,
                         DataIdentifier());
        Fail();
        return;
    }
    // One subscription is enough for all waiting callers. They wait until a login succeeds or
    // Deinitialize answers them.
    if (!loginSucceeded_) {
        loginSucceeded_ = service->LoginSucceeded().Subscribe(
            [this](const std::shared_ptr<GameBackend::ILoginResult>& loginResult) { OnLoginSucceeded(loginResult); });
    }
}

void PlayFabLoginDataProvider::OnLoginSucceeded(const std::shared_ptr<GameBackend::ILoginResult>& loginResult) {
    // The subscription serves a single login; otherwise each later one would read again over data
    // already in use.
    loginSucceeded_.Reset();
    Read(loginResult.get());
}

void PlayFabLoginDataProvider::Read(const GameBackend::ILoginResult* loginResult) {
    Log::InfoFormat("{0} {1}. Get files for provider {2}.", logName_, "LoginSucceeded", DataIdentifier());
    ReadLoginResult(loginResult);
}

void PlayFabLoginDataProvider::Deinitialize() {
    loginSucceeded_.Reset();
    data_.reset();
    // Marks reads begun before this point as belonging to an earlier generation.
    ++readGeneration_;
    // Remembered before the flag is cleared. The waiting callers are answered last, when all state
    // is reset, so one that initializes again from its callback starts a fresh read.
    const bool wasWaiting = isInitializing_;
    isInitializing_ = false;
    DictionaryDataProvider::Deinitialize();
    if (wasWaiting) AnswerChain(false);
}

void PlayFabLoginDataProvider::AnswerChain(bool success) {
    // Emptied first: a callback that initializes again starts a chain of its own.
    std::vector<Callback> chain = std::move(initializeCallback_);
    initializeCallback_.clear();
    for (const auto& callback : chain) Report(callback, success);
}

// Clears what an earlier unreadable result left behind, which allows saving again. All state is in
// place before the callers are answered, since they may use the data right away.
void PlayFabLoginDataProvider::Complete(std::optional<Data::DataMap> map) {
    isInitializing_ = false;
    data_ = std::move(map);
    isDataUnreadable_ = false;
    unreadableError_ = nullptr;
    unreadableText_.clear();
    SetIsInitialized(true);
    AnswerChain(true);
}

// Leaves the initialized flag as it is and ends the read, so a later Initialize can try again.
void PlayFabLoginDataProvider::Fail() {
    isInitializing_ = false;
    AnswerChain(false);
}

void PlayFabLoginDataProvider::CompleteUnreadable(std::string_view what, const std::exception_ptr& error,
                                                  std::string storedText) {
    // Only told here; the container's load says it once, as the error it is.
    Log::InfoFormat("{0} {1}. The {2} of provider {3} cannot be read; it is kept as it is.", logName_, "LoginSucceeded",
                    what, DataIdentifier());
    isInitializing_ = false;
    // The provider counts as initialized with an empty map, so the container can go on. The
    // unreadable flag is what keeps that empty map from being saved over the stored data, and the
    // original text and error are kept beside it.
    data_ = Data::DataMap{};
    isDataUnreadable_ = true;
    unreadableError_ = error;
    unreadableText_ = std::move(storedText);
    SetIsInitialized(true);
    AnswerChain(true);
}

void PlayFabLoginDataProvider::CanSave(Callback callback) {
    if (!callback) return;
    const auto service = LoginService();
    callback(service && service->IsLoggedIn() && !isDataUnreadable_);
}

void PlayFabLoginDataProvider::WarnBeforeInitialization(std::string_view verb) const {
    Log::WarningFormat("Trying to {0} data in {1} before it was initialized.", verb, logName_);
}

bool PlayFabLoginDataProvider::EnsureMap(const Callback& callback) const {
    // This has to be asked first: unreadable data also comes with a map and the initialized flag,
    // so it would pass the test below.
    if (isDataUnreadable_) {
        Log::WarningFormat("{0}: the stored data of provider {1} could not be read; it is not saved over.", logName_,
                           DataIdentifier());
        Report(callback, false);
        return false;
    }
    if (data_ && IsInitialized()) return true;
    WarnBeforeInitialization("access");
    Report(callback, false);
    return false;
}

std::vector<std::string> PlayFabLoginDataProvider::GetAllDataKeys() {
    if (!data_) {
        WarnBeforeInitialization("access");
        return {};
    }
    // The map holds storage keys, which carry the profile's prefix; the callers want property
    // keys, and would look each one up with the prefix put back.
    const std::string prefix = ProfileIdentifier().empty() ? std::string() : CreateProfileString("", ProfileIdentifier());
    std::vector<std::string> keys;
    keys.reserve(data_->Count());
    for (const auto& [key, value] : *data_) {
        // Keys of other profiles are left out. Without a profile the prefix is empty, every key
        // starts with it, and all are listed.
        if (key.starts_with(prefix)) keys.push_back(StripProfileString(key));
    }
    return keys;
}

std::string PlayFabLoginDataProvider::GetString(const std::string& key) {
    if (!data_) {
        WarnBeforeInitialization("access");
        return {};
    }
    const std::string* value = data_->Find(key);
    // A missing key and a stored empty text both come back as an empty string, so callers cannot
    // tell them apart here.
    return value ? *value : std::string();
}

void PlayFabLoginDataProvider::SetString(const std::string& key, const std::string& value) {
    if (!data_) {
        WarnBeforeInitialization("set");
        return;
    }
    data_->Set(key, value);
}

void PlayFabLoginDataProvider::DeleteKey(const std::string& key) {
    if (!data_) {
        WarnBeforeInitialization("modify");
        return;
    }
    data_->Remove(key);
}

// Sets and removes keys of the player's user data in one request. The answer reaches the caller
// only while the ticket is alive, and error details are not passed on.
void PlayFabLoginDataProvider::SendUserDataUpdate(std::map<std::string, std::string> data,
                                                  std::vector<std::string> keysToRemove, Callback callback) const {
    ::PlayFab::ClientModels::UpdateUserDataRequest request;
    request.Data = std::move(data);
    request.KeysToRemove = std::move(keysToRemove);
    const ReadTicket ticket = Ticket();
    ::PlayFab::PlayFabClientAPI::UpdateUserData(
        std::move(request),
        [ticket, callback](const ::PlayFab::ClientModels::UpdateUserDataResult&) {
            if (IsAlive(ticket)) Report(callback, true);
        },
        [ticket, callback](const ::PlayFab::PlayFabError&) {
            if (IsAlive(ticket)) Report(callback, false);
        });
}

// For providers that keep no separate profiles. The first false means the question failed, so the
// second says nothing about the profile.
void PlayFabLoginDataProvider::ProfileNotSupported(const ProfileEmptyCallback& callback) {
    Log::Error("Profile not supported");
    if (callback) callback(false, false);
}

void PlayFabLoginDataProvider::ProfileNotSupported(const Callback& callback) {
    Log::Error("Profile not supported");
    Report(callback, false);
}

// The key list is ignored and everything is saved, so unsaved changes to other keys go along.
// PersistKey does the same.
void PlayFabLoginDataProvider::PersistSelectedKeys(const std::vector<std::string>&, Callback callback) {
    PersistAll(std::move(callback));
}

void PlayFabLoginDataProvider::PersistKey(const std::string&, Callback callback) { PersistAll(std::move(callback)); }

}  // namespace Halvoran::PlayFab
