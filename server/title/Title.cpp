/*
 * Stores a player's user data and entity files and serves the addresses through which file
 * contents travel. A file write takes three steps: InitiateFileUploads opens a pending_uploads row
 * and hands out its token as an address, Upload fills that row, and FinalizeFileUploads moves the
 * content into files and deletes the row. Download then serves the file through an address tied to
 * its version. The file-changing calls run as bodies passed to FileChange; UpdateUserData,
 * GetFiles, Download and Upload lock the shared TitleState themselves.
 */
#include "server/title/Title.h"

#include <sqlite3.h>

#include <set>
#include <span>

#include "base/codec/Md5.h"
#include "server/title/TitlePictures.h"
#include "server/title/TitleStorage.h"

namespace Server {

using namespace TitleStorage;

// Checks the whole request before the database is touched, then writes in one transaction. The
// version also rises when the request names no key.
TitleOutcome<ClientModels::UpdateUserDataResult> Title::UpdateUserData(
    const std::string& ticket, const ClientModels::UpdateUserDataRequest& request) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    const Session* session = state.SessionOf(ticket);
    if (!session) return NotLoggedIn();
    const std::set<std::string> removed(request.KeysToRemove.begin(), request.KeysToRemove.end());
    if (removed.contains(std::string())) return InvalidParams("A key must not be empty.", "KeysToRemove");
    for (const auto& [key, value] : request.Data) {
        if (key.empty()) return InvalidParams("A key must not be empty.", "Data");
        // Removals run after the sets, so a key in both lists would be written and then deleted;
        // the request is refused instead.
        if (removed.contains(key)) return InvalidParams("Key '" + key + "' is both set and removed.", "KeysToRemove");
    }

    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);
    const std::string playFabId = session->playFabId;
    // Without a permission in the request the keys are stored as Private, and REPLACE writes the
    // whole row: a key stored as Public and set again without a permission ends as Private.
    const auto permission =
        static_cast<std::int64_t>(request.Permission.value_or(ClientModels::UserDataPermission::Private));
    for (const auto& [key, value] : request.Data) {
        Statement set(db,
                      "INSERT OR REPLACE INTO user_data (playfab_id, key, value, permission, last_updated) "
                      "VALUES (?, ?, ?, ?, ?)");
        if (!set.Bind(1, playFabId).Bind(2, key).Bind(3, value).Bind(4, permission).Bind(5, Now()).Run())
            return StorageFailure(db);
    }
    for (const auto& key : removed) {
        Statement remove(db, "DELETE FROM user_data WHERE playfab_id = ? AND key = ?");
        if (!remove.Bind(1, playFabId).Bind(2, key).Run()) return StorageFailure(db);
    }
    Statement bump(db, "UPDATE accounts SET data_version = data_version + 1 WHERE playfab_id = ?");
    if (!bump.Bind(1, playFabId).Run()) return StorageFailure(db);
    // Read inside the transaction, so the answer is the number this call made: 7 before gives 8. A
    // missing accounts row lets the UPDATE succeed without a change and is caught here.
    Statement version(db, "SELECT data_version FROM accounts WHERE playfab_id = ?");
    version.Bind(1, playFabId);
    if (version.Step() != SQLITE_ROW) return StorageFailure(db);
    ClientModels::UpdateUserDataResult result{static_cast<std::uint32_t>(version.Int(0))};
    if (!transaction.Commit()) return StorageFailure(db);
    return result;
}

// length() has SQLite measure the content, so the contents are not handed to the program. The
// version goes into the download address, not into the metadata.
TitleOutcome<DataModels::GetFilesResponse> Title::GetFiles(const std::string& ticket,
                                                          const DataModels::GetFilesRequest& request) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    if (auto error = state.CheckEntity(ticket, request.Entity)) return *error;
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    DataModels::GetFilesResponse response{request.Entity, {}};
    Statement rows(db,
                   "SELECT file_name, length(content), checksum, version, last_modified FROM files "
                   "WHERE entity_type = ? AND entity_id = ?");
    rows.Bind(1, request.Entity.Type).Bind(2, request.Entity.Id);
    int step;
    while ((step = rows.Step()) == SQLITE_ROW) {
        DataModels::GetFileMetadata metadata;
        metadata.FileName = rows.Text(0);
        metadata.Size = rows.Int(1);
        metadata.Checksum = rows.Text(2);
        metadata.LastModified = DateTime(rows.Int(4), Halvoran::DateTimeKind::Utc);
        metadata.DownloadUrl =
            state.DownloadAddress({request.Entity.Type, request.Entity.Id, metadata.FileName, rows.Int(3)});
        response.Metadata[metadata.FileName] = std::move(metadata);
    }
    // The loop also ends on a failed step; without this check a list cut short would pass for a
    // complete one.
    if (step != SQLITE_DONE) return StorageFailure(db);
    return response;
}

// With "a" free and "b" pending, the row for "a" is already inserted when the error for "b"
// returns. That nothing is opened then rests on FileChange keeping no change of a body that
// answers with an error.
TitleOutcome<DataModels::InitiateFileUploadsResponse> Title::InitiateFileUploads(const std::string& ticket, const DataModels::InitiateFileUploadsRequest& request) {
    return FileChange<DataModels::InitiateFileUploadsResponse>(
        ticket, request.Entity, request.FileNames,
        [&request](TitleState& state, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::InitiateFileUploadsResponse> {
            DataModels::InitiateFileUploadsResponse response{request.Entity, {}};
            for (const auto& name : names) {
                Statement pending(db, "SELECT 1 FROM pending_uploads WHERE " + FileMatch);
                const int step = BindFile(pending, request.Entity, name).Step();
                if (step == SQLITE_ROW)
                    return MakeError(400, "BadRequest", PlayFabErrorCode::EntityFileOperationPending,
                                     "An operation on file '" + name + "' is already pending.");
                if (step != SQLITE_DONE) return StorageFailure(db);
                const std::string token = TitleState::SecretHex(32);
                // The row gets no content here; FinalizeFileUploads takes a NULL content for a
                // file never uploaded. The token is stored because Upload finds the row by it
                // alone.
                Statement open(db,
                               "INSERT INTO pending_uploads (entity_type, entity_id, file_name, token) VALUES (?, ?, ?, ?)");
                // BindFile fills the first three parameters (type, id, name), so a statement's own
                // values start at 4.
                if (!BindFile(open, request.Entity, name).Bind(4, token).Run()) return StorageFailure(db);
                response.UploadDetails.push_back({name, state.Address("upload", token)});
            }
            return response;
        });
}

// Deleting the row also retires its upload address: a later Upload with that token updates no row
// and answers 404. The name can then be opened again.
TitleOutcome<DataModels::AbortFileUploadsResponse> Title::AbortFileUploads(const std::string& ticket, const DataModels::AbortFileUploadsRequest& request) {
    return FileChange<DataModels::AbortFileUploadsResponse>(
        ticket, request.Entity, request.FileNames,
        [&request](TitleState&, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::AbortFileUploadsResponse> {
            // Aborting a file with no open upload is no error: the file ends without one either way.
            if (!DeleteRows(db, "pending_uploads", request.Entity, names)) return StorageFailure(db);
            return DataModels::AbortFileUploadsResponse{request.Entity};
        });
}

// A name with no pending row and a row with no content give different errors. Either can come
// after earlier names were stored, so FileChange must drop those writes for the files to change
// together.
TitleOutcome<DataModels::FinalizeFileUploadsResponse> Title::FinalizeFileUploads(const std::string& ticket, const DataModels::FinalizeFileUploadsRequest& request) {
    return FileChange<DataModels::FinalizeFileUploadsResponse>(
        ticket, request.Entity, request.FileNames,
        [&request](TitleState& state, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::FinalizeFileUploadsResponse> {
            DataModels::FinalizeFileUploadsResponse response{request.Entity, {}};
            const std::int64_t now = Now();
            for (const auto& name : names) {
                Statement pending(db, "SELECT content FROM pending_uploads WHERE " + FileMatch);
                const int step = BindFile(pending, request.Entity, name).Step();
                if (step == SQLITE_DONE)
                    return MakeError(400, "BadRequest", PlayFabErrorCode::NoEntityFileOperationPending,
                                     "No upload of file '" + name + "' is pending.");
                if (step != SQLITE_ROW) return StorageFailure(db);
                if (pending.IsNull(0))
                    return MakeError(400, "BadRequest", PlayFabErrorCode::FileNotFound,
                                     "File '" + name + "' was not uploaded.");
                const std::vector<std::uint8_t> content = pending.Bytes(0);
                const std::string checksum = Halvoran::Codec::Md5Hex(content);

                // A new name starts at version 1 and a second finalize of it stores version 2. In
                // the conflict clause, excluded is the row that was to be inserted and
                // files.version the stored number.
                Statement store(db,
                                "INSERT INTO files (entity_type, entity_id, file_name, content, checksum, version, "
                                "last_modified) VALUES (?, ?, ?, ?, ?, 1, ?) ON CONFLICT (entity_type, entity_id, "
                                "file_name) DO UPDATE SET content = excluded.content, checksum = excluded.checksum, "
                                "version = files.version + 1, last_modified = excluded.last_modified");
                BindFile(store, request.Entity, name).Bind(4, std::span(content)).Bind(5, checksum).Bind(6, now);
                // A pending row left in place would make the next InitiateFileUploads for this
                // name answer that an operation is pending.
                if (!store.Run() || !DeleteRows(db, "pending_uploads", request.Entity, {name}))
                    return StorageFailure(db);
                // The upsert works out the version inside SQLite, so it is read back for the
                // download address.
                Statement version(db, "SELECT version FROM files WHERE " + FileMatch);
                if (BindFile(version, request.Entity, name).Step() != SQLITE_ROW) return StorageFailure(db);

                DataModels::GetFileMetadata metadata;
                metadata.FileName = name;
                metadata.Size = static_cast<std::int64_t>(content.size());
                metadata.Checksum = checksum;
                metadata.LastModified = DateTime(now, Halvoran::DateTimeKind::Utc);
                metadata.DownloadUrl =
                    state.DownloadAddress({request.Entity.Type, request.Entity.Id, name, version.Int(0)});
                response.Metadata[name] = std::move(metadata);
            }
            return response;
        });
}

// The body touches only files, not pending_uploads. A download address handed out earlier answers
// 404 while the file is gone.
TitleOutcome<DataModels::DeleteFilesResponse> Title::DeleteFiles(const std::string& ticket, const DataModels::DeleteFilesRequest& request) {
    return FileChange<DataModels::DeleteFilesResponse>(
        ticket, request.Entity, request.FileNames,
        [&request](TitleState&, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::DeleteFilesResponse> {
            // Deleting a file that is not there is no error: the entity ends without it either way.
            if (!DeleteRows(db, "files", request.Entity, names)) return StorageFailure(db);
            return DataModels::DeleteFilesResponse{request.Entity};
        });
}

std::string Title::TimeAddress() { return std::string(AddressScheme) + TitleId() + "/time"; }

// Tries the pictures, then the clock, then the stored files. An address that leads nowhere gives
// 404, a failing database 503.
std::variant<std::vector<std::uint8_t>, std::string> Title::Download(const std::string& url) {
    if (auto picture = TitlePictures::Download(url)) return std::move(*picture);
    if (url == TimeAddress()) {
        const std::string now = Clock().ToString("s");
        return std::vector<std::uint8_t>(now.begin(), now.end());
    }
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string token = state.TokenOf(url, "download");
    // Addresses live in memory, unlike the files: after Restart an old one gives 404 and the
    // caller needs a new one from GetFiles.
    const auto target = state.downloads.find(token);
    if (token.empty() || target == state.downloads.end()) return std::string("HTTP/1.1 404 Not Found");
    sqlite3* db = state.Database();
    if (!db) return std::string("HTTP/1.1 503 Service Unavailable");
    Statement file(db, "SELECT content, version FROM files WHERE " + FileMatch);
    // The entity key takes the id first, while the target given to DownloadAddress takes the type
    // first; a swap here would search under the wrong pair.
    BindFile(file, {target->second.entityId, target->second.entityType}, target->second.fileName);
    const int step = file.Step();
    // An address handed out at version 1 answers 404 once another finalize has made the file
    // version 2, rather than serving content that differs from the metadata it came with.
    if (step == SQLITE_ROW && file.Int(1) == target->second.version) return file.Bytes(0);
    if (step == SQLITE_ROW || step == SQLITE_DONE) return std::string("HTTP/1.1 404 Not Found");
    return std::string("HTTP/1.1 503 Service Unavailable");
}

// Takes no ticket: the token in the address alone picks the row. While the upload is open a
// further call overwrites the content, and nullopt means it was stored.
std::optional<std::string> Title::Upload(const std::string& url, const std::vector<std::uint8_t>& payload) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string token = state.TokenOf(url, "upload");
    if (token.empty()) return std::string("HTTP/1.1 404 Not Found");
    sqlite3* db = state.Database();
    if (!db) return std::string("HTTP/1.1 503 Service Unavailable");
    // An UPDATE that matches no token still succeeds, so the count of changed rows has to tell.
    // sqlite3_changes reports the connection's latest write, so no other write may come between
    // the two.
    Statement store(db, "UPDATE pending_uploads SET content = ? WHERE token = ?");
    if (!store.Bind(1, std::span(payload)).Bind(2, token).Run()) return std::string("HTTP/1.1 503 Service Unavailable");
    // An upload that was aborted or finalized meanwhile has no address any more.
    if (sqlite3_changes(db) == 0) return std::string("HTTP/1.1 404 Not Found");
    return std::nullopt;
}

}  // namespace Server
