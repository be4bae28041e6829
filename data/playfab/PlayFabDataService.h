#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/playfab/IPlayFabDataProvider.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/services/CoreService.h"
#include "server/api/DataModels.h"
#include "server/api/PlayFabError.h"

namespace Halvoran::PlayFab {

class PlayFabLoginService;

// Carries out the entity-file operations of the providers whose data is a PlayFab file: the
// file is read after login and replaced on every save by the three-step upload. Every failed
// PlayFab call is logged and raised through SharedFailure. Main thread only; the service itself
// needs no preparation.
class PlayFabDataService : public CoreService {
public:
    using Callback = std::function<void(bool success)>;
    // Success with the file's text (none when the entity has no such file), or failure with the
    // error text.
    using FileCallback = std::function<void(bool success, const std::optional<std::string>& textOrError)>;
    using ContainsCallback = std::function<void(bool success, bool contains)>;
    using FilesMetadata = std::map<std::string, ::PlayFab::DataModels::GetFileMetadata>;

    // An upload that finds an earlier one of the same file still open on the backend aborts it
    // and starts again, this many times at most before it reports failure.
    static constexpr int MaxPendingUploadRestarts = 3;

    // The service's partner; the registration reads it from Core.
    struct Environment {
        // The login service whose player owns the files of providers without an entity; a
        // required service, so it exists when this one is made.
        std::shared_ptr<PlayFabLoginService> loginService;
    };

    explicit PlayFabDataService(Environment environment) : environment_(std::move(environment)) {}
    ~PlayFabDataService() override = default;

    // "data_provider_<DataIdentifier>_<ProfileIdentifier>".
    static std::string GetDataProviderFileName(const IPlayFabDataProvider& provider);
    static std::string GetDataProviderFileName(const std::string& providerDataIdentifier,
                                               const std::string& profileIdentifier);

    // Reads the entity's file list (remembered for the provider) and the provider's file.
    void GetSaveFileForProvider(const IPlayFabDataProvider& provider, FileCallback callback);
    // Replaces the provider's file with the text. Uploads of one file run one after the other:
    // a second one waits for the first to end instead of aborting it.
    void UploadSaveFileForProvider(std::string providerData, const IPlayFabDataProvider& provider, Callback callback);
    // (true, whether the file list of the provider's last read holds that profile's file);
    // (true, false) before any read.
    void ContainsFile(const IPlayFabDataProvider& provider, const std::string& profileId, ContainsCallback callback);
    void DeleteFile(const IPlayFabDataProvider& provider, const std::string& profileId, Callback callback);

    // Logs the error with the format (its one argument: the error's report) and raises
    // SharedFailure.
    void OnSharedFailure(std::string_view errorFormat, const ::PlayFab::PlayFabError& error);
    Event<const ::PlayFab::PlayFabError&>& SharedFailure() { return sharedFailure_; }

    // The file list the provider's last read found; null before one.
    const FilesMetadata* FilesMetadataOf(const std::string& providerDataIdentifier) const;

    const std::shared_ptr<PlayFabLoginService>& LoginService() const { return environment_.loginService; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    struct Upload {
        std::string queueKey;
        ::PlayFab::DataModels::EntityKey entity;
        std::string fileName;
        std::vector<std::uint8_t> bytes;
        Callback callback;
        int restarts = 0;
    };

    // The provider's entity as the data API names it; none (after an error line) when neither
    // the provider nor the login has one.
    std::optional<::PlayFab::DataModels::EntityKey> EntityOf(const IPlayFabDataProvider& provider);
    void Initiate(const std::shared_ptr<Upload>& upload);
    void Put(const std::shared_ptr<Upload>& upload, const std::string& uploadUrl);
    void Finalize(const std::shared_ptr<Upload>& upload);
    void Finish(const std::shared_ptr<Upload>& upload, bool success);

    Environment environment_;
    std::map<std::string, FilesMetadata> filesMetadata_;
    Event<const ::PlayFab::PlayFabError&> sharedFailure_;
    // Entity and file -> its uploads; the first one runs.
    std::map<std::string, std::deque<std::shared_ptr<Upload>>> uploads_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::PlayFab
