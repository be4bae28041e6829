#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/time/DateTime.h"

// Requests and results of the entity data API (entity files).
namespace PlayFab::DataModels {

struct EntityKey {
    std::string Id;
    std::string Type;
    friend bool operator==(const EntityKey&, const EntityKey&) = default;
};

struct GetFileMetadata {
    // MD5 of the content, 32 lowercase hexadecimal digits.
    std::string Checksum;
    // Where the content can be fetched with PlayFabHttp::SimpleGetCall; good until the file
    // changes.
    std::string DownloadUrl;
    std::string FileName;
    Halvoran::DateTime LastModified;
    std::int64_t Size = 0;
};

struct GetFilesRequest {
    EntityKey Entity;
};

struct GetFilesResponse {
    EntityKey Entity;
    // File name -> metadata of every file the entity holds.
    std::map<std::string, GetFileMetadata> Metadata;
};

struct InitiateFileUploadsRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
};

struct InitiateFileUploadMetadata {
    std::string FileName;
    // Where the content goes with PlayFabHttp::SimplePutCall.
    std::string UploadUrl;
};

struct InitiateFileUploadsResponse {
    EntityKey Entity;
    std::vector<InitiateFileUploadMetadata> UploadDetails;
};

struct AbortFileUploadsRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
};

struct AbortFileUploadsResponse {
    EntityKey Entity;
};

struct FinalizeFileUploadsRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
};

struct FinalizeFileUploadsResponse {
    EntityKey Entity;
    // The finalized files.
    std::map<std::string, GetFileMetadata> Metadata;
};

struct DeleteFilesRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
};

struct DeleteFilesResponse {
    EntityKey Entity;
};

}  // namespace PlayFab::DataModels
