#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/login/ILoginResult.h"
#include "data/providers/DictionaryDataProvider.h"
#include "data/providers/IUnreadableStorageProvider.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::PlayFab {

class PlayFabDataService;
class PlayFabLoginService;

// The common part of the providers whose data is the PlayFab player's: they hold the
// container's whole map in memory, become ready once the player is logged in (waiting for the
// next successful login when he is not), and write the whole map on every save. The classes
// below differ only in where the map is read from and written to.
//
// Initialization callbacks wait in one chain: every Initialize made while a read is under way
// joins it, and each is called once with the outcome. Main thread only; the PlayFab client
// answers on the main thread.
class PlayFabLoginDataProvider : public Data::DictionaryDataProvider, public Data::IUnreadableStorageProvider {
public:
    // The services the PlayFab providers work through, every entry given; the registration
    // reads them from Core. A container makes its providers before the services start, so each
    // is asked for when used. None while the service is not installed.
    struct Environment {
        std::function<std::shared_ptr<PlayFabLoginService>()> loginService;
        // Reads and writes the files of the file providers; the others never ask.
        std::function<std::shared_ptr<PlayFabDataService>()> dataService;
    };

    ~PlayFabLoginDataProvider() override;

    bool IsAvailable() const override { return true; }

    void Initialize(Callback callback) override;
    using DictionaryDataProvider::Initialize;
    // Stops waiting for the login and forgets the map. Callers still waiting for the outcome
    // hear false, and an answer still on its way is dropped: the provider starts afresh.
    void Deinitialize() override;
    // True exactly when the login service exists, reports the player logged in, and the stored
    // data did not prove unreadable (so it is never overwritten by a save).
    void CanSave(Callback callback) override;

    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    // The stored data of the last read could not be read: the provider is initialized without
    // entries, its container's load reports the record, and nothing is saved over it.
    bool IsDataUnreadable() const override { return isDataUnreadable_; }
    std::exception_ptr UnreadableDataError() const override { return unreadableError_; }
    const std::string& UnreadableStoredText() const override { return unreadableText_; }

    std::shared_ptr<PlayFabLoginService> LoginService() const { return environment_.loginService(); }

    // The map as compact JSON text, and back. A text that is not one JSON object is a
    // FormatException (or the JSON reader's InvalidJsonFormatException).
    static std::string WriteMap(const Data::DataMap& map);
    static Data::DataMap ReadMap(std::string_view text);

protected:
    // logName: the class name the log texts show.
    PlayFabLoginDataProvider(std::string_view logName, Environment environment)
        : logName_(logName), environment_(std::move(environment)) {}

    const Environment& ProviderEnvironment() const { return environment_; }

    const std::string& LogName() const { return logName_; }
    const std::optional<Data::DataMap>& Map() const { return data_; }

    // The property keys of the current profile (without its prefix).
    std::vector<std::string> GetAllDataKeys() override;
    void PersistSelectedKeys(const std::vector<std::string>& storageKeys, Callback callback) override;
    void PersistKey(const std::string& storageKey, Callback callback) override;

    // Joins the chain; false (after a warning) when a read is already under way, which will
    // answer this callback too.
    bool JoinInitialization(Callback callback);
    // Reads at once when the player is logged in, else waits for the next successful login.
    void AwaitLogin();
    // Reads the player's data from the login result (after the login was logged); ends with
    // Complete or Fail, now or later.
    virtual void ReadLoginResult(const GameBackend::ILoginResult* loginResult) = 0;

    void SetInitializing(bool value) { isInitializing_ = value; }
    // Takes the map (none: initialized without one, every save refused) and answers the chain
    // with true.
    void Complete(std::optional<Data::DataMap> map);
    // Answers the chain with false; the provider stays uninitialized.
    void Fail();
    // The stored text could not be read: initialized without entries and marked unreadable, so
    // that the container's load reports it (with the text, kept aside) and every save is refused.
    void CompleteUnreadable(std::string_view what, const std::exception_ptr& error, std::string storedText);

    // Warns and answers false when there is no map to save ("before it was initialized"), and
    // answers false when the stored data could not be read: what is stored stays as it is.
    bool EnsureMap(const Callback& callback) const;

    // One update of the player's user data; the callback hears whether it was stored. Nothing
    // is retried and nothing logged: the map stays in memory for the next save.
    void SendUserDataUpdate(std::map<std::string, std::string> data, std::vector<std::string> keysToRemove,
                            Callback callback) const;

    // These providers keep no profiles: "Profile not supported" is logged and the caller hears
    // a failure (not knowing is not "empty").
    static void ProfileNotSupported(const ProfileEmptyCallback& callback);
    static void ProfileNotSupported(const Callback& callback);

    // Guards answers that arrive later: a handler made before Deinitialize (or the provider's
    // end) finds its read stale and drops the answer.
    struct ReadTicket {
        LifetimeToken alive;
        std::uint64_t read = 0;
    };
    ReadTicket Ticket() const { return {lifetime_.Token(), readGeneration_}; }
    bool IsCurrent(const ReadTicket& ticket) const { return ticket.alive.IsAlive() && ticket.read == readGeneration_; }

    // Whether the object behind a ticket is still alive (for answers that need no read).
    static bool IsAlive(const ReadTicket& ticket) { return ticket.alive.IsAlive(); }

private:
    void Read(const GameBackend::ILoginResult* loginResult);
    void OnLoginSucceeded(const std::shared_ptr<GameBackend::ILoginResult>& loginResult);
    void AnswerChain(bool success);
    void WarnBeforeInitialization(std::string_view verb) const;

    std::string logName_;
    Environment environment_;
    bool isInitializing_ = false;
    std::optional<Data::DataMap> data_;
    std::vector<Callback> initializeCallback_;
    bool isDataUnreadable_ = false;
    std::exception_ptr unreadableError_;
    std::string unreadableText_;
    ScopedSubscription loginSucceeded_;
    std::uint64_t readGeneration_ = 0;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::PlayFab
