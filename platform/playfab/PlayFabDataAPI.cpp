#include "platform/playfab/PlayFabDataAPI.h"

#include <utility>

#include "platform/playfab/wire/WireClient.h"

namespace PlayFab {

// The entity calls run as the default context's player, over the wire like every call.

void PlayFabDataAPI::GetFiles(DataModels::GetFilesRequest request,
                              ResultCallback<DataModels::GetFilesResponse> onSuccess, ErrorCallback onError) {
    Wire::WireClient::Call<DataModels::GetFilesResponse>("GetFiles", "/File/GetFiles", Wire::SessionHeader::Entity,
                                                         request, nullptr, std::move(onSuccess), std::move(onError));
}

void PlayFabDataAPI::InitiateFileUploads(DataModels::InitiateFileUploadsRequest request,
                                         ResultCallback<DataModels::InitiateFileUploadsResponse> onSuccess,
                                         ErrorCallback onError) {
    Wire::WireClient::Call<DataModels::InitiateFileUploadsResponse>("InitiateFileUploads", "/File/InitiateFileUploads",
                                                                    Wire::SessionHeader::Entity, request, nullptr,
                                                                    std::move(onSuccess), std::move(onError));
}

void PlayFabDataAPI::AbortFileUploads(DataModels::AbortFileUploadsRequest request,
                                      ResultCallback<DataModels::AbortFileUploadsResponse> onSuccess,
                                      ErrorCallback onError) {
    Wire::WireClient::Call<DataModels::AbortFileUploadsResponse>("AbortFileUploads", "/File/AbortFileUploads",
                                                                 Wire::SessionHeader::Entity, request, nullptr,
                                                                 std::move(onSuccess), std::move(onError));
}

void PlayFabDataAPI::FinalizeFileUploads(DataModels::FinalizeFileUploadsRequest request,
                                         ResultCallback<DataModels::FinalizeFileUploadsResponse> onSuccess,
                                         ErrorCallback onError) {
    Wire::WireClient::Call<DataModels::FinalizeFileUploadsResponse>("FinalizeFileUploads", "/File/FinalizeFileUploads",
                                                                    Wire::SessionHeader::Entity, request, nullptr,
                                                                    std::move(onSuccess), std::move(onError));
}

void PlayFabDataAPI::DeleteFiles(DataModels::DeleteFilesRequest request,
                                 ResultCallback<DataModels::DeleteFilesResponse> onSuccess, ErrorCallback onError) {
    Wire::WireClient::Call<DataModels::DeleteFilesResponse>("DeleteFiles", "/File/DeleteFiles",
                                                            Wire::SessionHeader::Entity, request, nullptr,
                                                            std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFab
