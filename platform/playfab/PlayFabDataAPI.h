#pragma once

#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "server/api/DataModels.h"

namespace PlayFab {

// The entity data API: files of an entity, replaced through a three-step upload (initiate,
// PUT the content to the upload address, finalize). Only the logged-in player's own entity is
// reachable. Answers arrive as with the client API.
class PlayFabDataAPI {
public:
    static void GetFiles(DataModels::GetFilesRequest request, ResultCallback<DataModels::GetFilesResponse> onSuccess,
                         ErrorCallback onError);
    // Opens one upload per file; a file whose earlier upload is still open answers
    // EntityFileOperationPending until that one is finalized or aborted.
    static void InitiateFileUploads(DataModels::InitiateFileUploadsRequest request,
                                    ResultCallback<DataModels::InitiateFileUploadsResponse> onSuccess,
                                    ErrorCallback onError);
    static void AbortFileUploads(DataModels::AbortFileUploadsRequest request,
                                 ResultCallback<DataModels::AbortFileUploadsResponse> onSuccess, ErrorCallback onError);
    static void FinalizeFileUploads(DataModels::FinalizeFileUploadsRequest request,
                                    ResultCallback<DataModels::FinalizeFileUploadsResponse> onSuccess,
                                    ErrorCallback onError);
    static void DeleteFiles(DataModels::DeleteFilesRequest request,
                            ResultCallback<DataModels::DeleteFilesResponse> onSuccess, ErrorCallback onError);
};

}  // namespace PlayFab
