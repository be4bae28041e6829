/*
 * Runs the reads, uploads and deletions of entity files as chains of asynchronous calls, each step
 * started from the reply to the one before. A read lists the entity's files, remembers that list
 * under the provider's data identifier and downloads the matching file. An upload passes through
 * Initiate, Put and Finalize, and each of its ends goes through Finish, which also starts the next
 * upload waiting for the same file. The replies check a lifetime token before anything else, so
 * once the service is gone they do nothing and the caller hears no answer.
 */
#include "data/playfab/PlayFabDataService.h"

#include <utility>

#include "backend/login/PlayFabLoginService.h"
#include "framework/logging/Log.h"
#include "platform/playfab/PlayFabDataAPI.h"
#include "platform/playfab/PlayFabHttp.h"

namespace Halvoran::PlayFab {

using namespace ::PlayFab;

namespace {

// Copies the characters one for one, with no change of encoding; the download turns them back the
// same way.
std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::string PlayFabDataService::GetDataProviderFileName(const IPlayFabDataProvider& provider) {
    return GetDataProviderFileName(provider.DataIdentifier(), provider.ProfileIdentifier());
}

std::string PlayFabDataService::GetDataProviderFileName(const std::string& providerDataIdentifier,
                                                        const std::string& profileIdentifier) {
    // For example, data identifier "Save" and profile "p1" give "data_provider_Save_p1". Reads,
    // uploads, deletions and ContainsFile all build the name here, so a change of the pattern
    // would leave files already stored under the old one unfound.
    return "data_provider_" + providerDataIdentifier + "_" + profileIdentifier;
}

std::optional<DataModels::EntityKey> PlayFabDataService::EntityOf(const IPlayFabDataProvider& provider) {
    // The provider's own entity wins; the login's is asked for only when there is none. The result
    // is rebuilt at the end because the client and data APIs each have their own EntityKey type.
    std::optional<ClientModels::EntityKey> entity = provider.EntityKey();
    if (!entity) {
        if (const auto service = LoginService()) entity = service->EntityKey();
    }
    if (!entity) {
        Log::ErrorFormat("PlayFab: provider '{0}' has no entity to own its file; the player is not logged in.",
                         provider.DataIdentifier());
        return std::nullopt;
    }
    return DataModels::EntityKey{entity->Id, entity->Type};
}

void PlayFabDataService::OnSharedFailure(std::string_view errorFormat, const PlayFabError& error) {
    // The callers in this class do this before they answer their own callback, so subscribers of
    // SharedFailure hear of an error ahead of the operation's caller.
    Log::ErrorFormat(errorFormat, error.GenerateErrorReport());
    sharedFailure_.Invoke(error);
}

const PlayFabDataService::FilesMetadata* PlayFabDataService::FilesMetadataOf(
    const std::string& providerDataIdentifier) const {
    // Looked up with find rather than the index operator, which would add an empty list and make a
    // provider never read look like one whose entity has no files. The pointer refers into the
    // map, and the next read of that provider changes the list behind it.
    const auto found = filesMetadata_.find(providerDataIdentifier);
    return found == filesMetadata_.end() ? nullptr : &found->second;
}

void PlayFabDataService::GetSaveFileForProvider(const IPlayFabDataProvider& provider, FileCallback callback) {
    // Both names are copied now because the reply comes later, when the provider may have another
    // profile or no longer exist; the lambdas hold no reference to it.
    const std::string dataIdentifier = provider.DataIdentifier();
    const std::string fileName = GetDataProviderFileName(provider);
    Log::InfoFormat("PlayFab get save files for provider '{0}'.", dataIdentifier);
    const auto entity = EntityOf(provider);
    if (!entity) {
        if (callback) callback(false, std::string("The player is not logged in."));
        return;
    }
    const LifetimeToken alive = lifetime_.Token();
    PlayFabDataAPI::GetFiles(
        DataModels::GetFilesRequest{*entity},
        [this, alive, dataIdentifier, fileName, callback](const DataModels::GetFilesResponse& response) {
            if (!alive.IsAlive()) return;
            // The whole list of the entity is kept, not just this provider's file, so ContainsFile
            // can answer for other profiles too. The key leaves the profile out: a read under
            // another profile replaces the same entry.
            filesMetadata_[dataIdentifier] = response.Metadata;
            Log::InfoFormat("PlayFab loading '{0}' files", response.Metadata.size());
            const auto file = response.Metadata.find(fileName);
            // A missing file is a success without text, which lets a new player start with no
            // data. Callers tell it from a failure by the flag, since a failure carries its error
            // text in the same argument.
            if (file == response.Metadata.end()) {
                Log::InfoFormat("PlayFab file for provider '{0}' does not exist.", dataIdentifier);
                if (callback) callback(true, std::nullopt);
                return;
            }
            const std::string storedName = file->second.FileName;
            PlayFabHttp::SimpleGetCall(
                file->second.DownloadUrl,
                [alive, storedName, callback](const std::vector<std::uint8_t>& bytes) {
                    if (!alive.IsAlive()) return;
                    Log::InfoFormat("PlayFab GetFile success for file '{0}'", storedName);
                    if (callback) callback(true, std::string(bytes.begin(), bytes.end()));
                },
                [alive, callback](const std::string& error) {
                    // The transfer reports plain text rather than a PlayFabError, so this failure
                    // is logged and answered but not raised through SharedFailure.
                    if (!alive.IsAlive()) return;
                    Log::ErrorFormat("PlayFab file download failed: '{0}'", error);
                    if (callback) callback(false, error);
                });
        },
        [this, alive, callback](const PlayFabError& error) {
            if (!alive.IsAlive()) return;
            OnSharedFailure("PlayFab get files metadata error: '{0}'", error);
            if (callback) callback(false, error.ErrorMessage);
        });
}

void PlayFabDataService::UploadSaveFileForProvider(std::string providerData, const IPlayFabDataProvider& provider,
                                                   Callback callback) {
    // Shared because the queue and the pending lambdas hold the upload at the same time. It
    // carries its own copy of name, bytes and entity, so neither the provider nor its data is
    // needed after this call.
    auto upload = std::make_shared<Upload>();
    upload->fileName = GetDataProviderFileName(provider);
    upload->bytes = BytesOf(providerData);
    upload->callback = std::move(callback);
    const auto entity = EntityOf(provider);
    if (!entity) {
        if (upload->callback) upload->callback(false);
        return;
    }
    upload->entity = *entity;
    // Entity type, entity id and file name together identify one file, so only uploads of that
    // same file wait for each other; those of different files run side by side.
    upload->queueKey = entity->Type + "/" + entity->Id + "/" + upload->fileName;
    auto& queue = uploads_[upload->queueKey];
    // The front of the queue is the running upload and stays there until Finish. With A running, B
    // and C line up behind it, and each is sent in turn with the data it was given.
    queue.push_back(upload);
    // An upload of the same file already runs: aborting it would only make it abort this one.
    if (queue.size() > 1) {
        Log::InfoFormat("PlayFab file '{0}' upload waits for the one in progress.", upload->fileName);
        return;
    }
    Initiate(upload);
}

// Asks the backend for an address to upload to. This is also where a restart comes back to, so
// each attempt works with a new address.
void PlayFabDataService::Initiate(const std::shared_ptr<Upload>& upload) {
    Log::InfoFormat("PlayFab initiate file '{0}' upload.", upload->fileName);
    const LifetimeToken alive = lifetime_.Token();
    PlayFabDataAPI::InitiateFileUploads(
        DataModels::InitiateFileUploadsRequest{upload->entity, {upload->fileName}},
        [this, alive, upload](const DataModels::InitiateFileUploadsResponse& response) {
            if (!alive.IsAlive()) return;
            if (response.UploadDetails.empty()) {
                Log::ErrorFormat("File upload failed: '{0}'", "no upload address was given");
                Finish(upload, false);
                return;
            }
            Put(upload, response.UploadDetails.front().UploadUrl);
        },
        [this, alive, upload](const PlayFabError& error) {
            if (!alive.IsAlive()) return;
            // Only a pending operation is worth a restart; other errors end the upload at once.
            if (error.Error != PlayFabErrorCode::EntityFileOperationPending) {
                OnSharedFailure("PlayFab initiate file upload error: '{0}'", error);
                Finish(upload, false);
                return;
            }
            // The backend keeps an upload open that no run of ours finishes (one cut short before
            // it was finalized): abort it and start again, but not forever.
            if (upload->restarts >= MaxPendingUploadRestarts) {
                Log::WarningFormat("PlayFab file '{0}' upload is still pending after {1} restarts; giving up.",
                                   upload->fileName, upload->restarts);
                OnSharedFailure("PlayFab initiate file upload error: '{0}'", error);
                Finish(upload, false);
                return;
            }
            ++upload->restarts;
            Log::Info("PlayFab abort upload when pending and restart.");
            PlayFabDataAPI::AbortFileUploads(
                DataModels::AbortFileUploadsRequest{upload->entity, {upload->fileName}},
                [this, alive, upload](const DataModels::AbortFileUploadsResponse&) {
                    // The new attempt waits for the abort to succeed; started earlier, it could
                    // meet the same pending operation again.
                    if (alive.IsAlive()) Initiate(upload);
                },
                [this, alive, upload](const PlayFabError& abortError) {
                    if (!alive.IsAlive()) return;
                    OnSharedFailure("PlayFab file upload abort error: '{0}'", abortError);
                    Finish(upload, false);
                });
        });
}

// Sends the bytes to the given address. The backend does not show them as the file's content until
// Finalize, so a failure here leaves the stored file as it was.
void PlayFabDataService::Put(const std::shared_ptr<Upload>& upload, const std::string& uploadUrl) {
    Log::InfoFormat("PlayFab start file '{0}' upload.", upload->fileName);
    const LifetimeToken alive = lifetime_.Token();
    PlayFabHttp::SimplePutCall(
        uploadUrl, upload->bytes,
        [this, alive, upload] {
            if (alive.IsAlive()) Finalize(upload);
        },
        [this, alive, upload](const std::string& error) {
            if (!alive.IsAlive()) return;
            Log::ErrorFormat("File upload failed: '{0}'", error);
            Finish(upload, false);
        });
}

// Makes the uploaded bytes the file's content; only this reply counts as a successful save.
void PlayFabDataService::Finalize(const std::shared_ptr<Upload>& upload) {
    Log::InfoFormat("PlayFab finalize file '{0}' upload.", upload->fileName);
    const LifetimeToken alive = lifetime_.Token();
    PlayFabDataAPI::FinalizeFileUploads(
        DataModels::FinalizeFileUploadsRequest{upload->entity, {upload->fileName}},
        [this, alive, upload](const DataModels::FinalizeFileUploadsResponse&) {
            if (!alive.IsAlive()) return;
            Log::InfoFormat("PlayFab file '{0}' upload success.", upload->fileName);
            Finish(upload, true);
        },
        [this, alive, upload](const PlayFabError& error) {
            if (!alive.IsAlive()) return;
            OnSharedFailure("PlayFab finalize file upload error: '{0}'", error);
            Finish(upload, false);
        });
}

void PlayFabDataService::Finish(const std::shared_ptr<Upload>& upload, bool success) {
    // The next upload of the file starts before this one's caller hears the outcome, so an upload
    // the caller starts from its callback queues behind it rather than beside it.
    const auto found = uploads_.find(upload->queueKey);
    if (found != uploads_.end()) {
        auto& queue = found->second;
        // The calling lambda holds its own pointer, so the upload outlives its removal and its
        // callback can still be called below.
        if (!queue.empty() && queue.front() == upload) queue.pop_front();
        if (queue.empty()) {
            uploads_.erase(found);
        } else {
            // The next upload starts whether this one succeeded or failed, so one failure does not
            // hold up the rest.
            Initiate(queue.front());
        }
    }
    if (upload->callback) upload->callback(success);
}

void PlayFabDataService::ContainsFile(const IPlayFabDataProvider& provider, const std::string& profileId,
                                      ContainsCallback callback) {
    if (!callback) return;
    const FilesMetadata* files = FilesMetadataOf(provider.DataIdentifier());
    // Answers from the remembered list without a call to the backend, and before this method
    // returns. A null list counts as not containing the file.
    callback(true, files && files->contains(GetDataProviderFileName(provider.DataIdentifier(), profileId)));
}

void PlayFabDataService::DeleteFile(const IPlayFabDataProvider& provider, const std::string& profileId,
                                    Callback callback) {
    const auto entity = EntityOf(provider);
    if (!entity) {
        if (callback) callback(false);
        return;
    }
    // The success reply touches no member and captures only the token and the callback; the
    // failure reply also needs the service, to raise the error.
    const LifetimeToken alive = lifetime_.Token();
    PlayFabDataAPI::DeleteFiles(
        DataModels::DeleteFilesRequest{*entity, {GetDataProviderFileName(provider.DataIdentifier(), profileId)}},
        [alive, callback](const DataModels::DeleteFilesResponse&) {
            if (alive.IsAlive() && callback) callback(true);
        },
        [this, alive, callback](const PlayFabError& error) {
            if (!alive.IsAlive()) return;
            OnSharedFailure("PlayFab delete file error: '{0}'", error);
            if (callback) callback(false);
        });
}

}  // namespace Halvoran::PlayFab
