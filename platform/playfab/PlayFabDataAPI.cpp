#include "platform/playfab/PlayFabDataAPI.h"

#include <utility>

#include "platform/playfab/LocalTitle.h"

namespace PlayFab {

void PlayFabDataAPI::GetFiles(DataModels::GetFilesRequest request,
                              ResultCallback<DataModels::GetFilesResponse> onSuccess, ErrorCallback onError) {
    LocalTitle::Call<DataModels::GetFilesResponse>(
        "GetFiles", "/File/GetFiles", [request = std::move(request)] { return LocalTitle::GetFiles(request); },
        std::move(onSuccess), std::move(onError));
}

void PlayFabDataAPI::InitiateFileUploads(DataModels::InitiateFileUploadsRequest request,
                                         ResultCallback<DataModels::InitiateFileUploadsResponse> onSuccess,
                                         ErrorCallback onError) {
    LocalTitle::Call<DataModels::InitiateFileUploadsResponse>(
        "InitiateFileUploads", "/File/InitiateFileUploads",
        [request = std::move(request)] { return LocalTitle::InitiateFileUploads(request); }, std::move(onSuccess),
        std::move(onError));
}

void PlayFabDataAPI::AbortFileUploads(DataModels::AbortFileUploadsRequest request,
                                      ResultCallback<DataModels::AbortFileUploadsResponse> onSuccess,
                                      ErrorCallback onError) {
    LocalTitle::Call<DataModels::AbortFileUploadsResponse>(
        "AbortFileUploads", "/File/AbortFileUploads",
        [request = std::move(request)] { return LocalTitle::AbortFileUploads(request); }, std::move(onSuccess),
        std::move(onError));
}

void PlayFabDataAPI::FinalizeFileUploads(DataModels::FinalizeFileUploadsRequest request,
                                         ResultCallback<DataModels::FinalizeFileUploadsResponse> onSuccess,
                                         ErrorCallback onError) {
    LocalTitle::Call<DataModels::FinalizeFileUploadsResponse>(
        "FinalizeFileUploads", "/File/FinalizeFileUploads",
        [request = std::move(request)] { return LocalTitle::FinalizeFileUploads(request); }, std::move(onSuccess),
        std::move(onError));
}

void PlayFabDataAPI::DeleteFiles(DataModels::DeleteFilesRequest request,
                                 ResultCallback<DataModels::DeleteFilesResponse> onSuccess, ErrorCallback onError) {
    LocalTitle::Call<DataModels::DeleteFilesResponse>(
        "DeleteFiles", "/File/DeleteFiles", [request = std::move(request)] { return LocalTitle::DeleteFiles(request); },
        std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFab
