#include "framework/config/StoredPatch.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "framework/logging/Log.h"
#include "framework/config/ConfigTools.h"
#include "framework/utility/CryptographyUtility.h"
#include "framework/logging/ExceptionText.h"
#include "framework/utility/FileUtility.h"
#include "platform/engine/PlayerPrefs.h"

namespace Halvoran::Config {

using Utility::FileUtility;

namespace {

constexpr auto Folder = ConfigTools::ConfigTargetDirectory;
constexpr std::string_view SaveFailure = "Could not save patch on the disk because of I/O Exception";

std::string Pending(std::string_view file) { return std::string(file) + std::string(StoredPatch::PendingSuffix); }

std::optional<std::string> ReadExactly(std::string_view file) {
    try {
        auto bytes = FileUtility::ReadBinaryFile(file, Folder);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    } catch (...) {
        Log::Error("Could not read " + std::string(file) + ":\n" + Utility::ExceptionText(std::current_exception()));
        return std::nullopt;
    }
}

bool Write(std::string_view file, std::string_view text) {
    try {
        return FileUtility::WriteTextFile(file, text, Folder);
    } catch (...) {
        Log::Error("Could not write " + std::string(file) + ":\n" + Utility::ExceptionText(std::current_exception()));
        return false;
    }
}

bool Delete(std::string_view file) {
    try {
        return FileUtility::DeleteFile(file, Folder);
    } catch (...) {
        Log::Error("Could not delete " + std::string(file) + ":\n" +
                         Utility::ExceptionText(std::current_exception()));
        return false;
    }
}

// Moves a pending file over the stored one in a single step (the old content is replaced, never
// lost half-way). Nothing to do when it is not there.
bool MoveIntoPlace(std::string_view file) {
    const std::string from = FileUtility::GetGlobalPathToFile(Pending(file), Folder);
    std::error_code error;
    if (!std::filesystem::exists(from, error)) return true;
    std::filesystem::rename(from, FileUtility::GetGlobalPathToFile(file, Folder), error);
    if (error) {
        Log::Error("Could not move " + Pending(file) + " into place: " + error.message());
        return false;
    }
    return true;
}

bool RollForward() {
    return MoveIntoPlace(ConfigTools::LastCounterPatchFilename) && MoveIntoPlace(ConfigTools::LastPatchFilename);
}

void DeletePending() {
    Delete(Pending(ConfigTools::LastCounterPatchFilename));
    Delete(Pending(ConfigTools::LastPatchFilename));
}

// Sets both preferences and saves them together; on failure the previous values are put back,
// so that what this process reads agrees with what is on disk.
bool Commit(std::string_view id, std::string_view configHash) {
    const std::string oldId = StoredPatch::Id();
    const std::string oldHash = StoredPatch::ConfigHash();
    Engine::PlayerPrefs::SetString(ConfigTools::LastPatchIdKey, id);
    Engine::PlayerPrefs::SetString(ConfigTools::PatchedConfigHashKey, configHash);
    if (Engine::PlayerPrefs::Save()) return true;
    Engine::PlayerPrefs::SetString(ConfigTools::LastPatchIdKey, oldId);
    Engine::PlayerPrefs::SetString(ConfigTools::PatchedConfigHashKey, oldHash);
    return false;
}

}  // namespace

void StoredPatch::Recover() {
    const bool patchPending = FileUtility::FileExists(Pending(ConfigTools::LastPatchFilename), Folder);
    const bool counterPending = FileUtility::FileExists(Pending(ConfigTools::LastCounterPatchFilename), Folder);
    if (!patchPending && !counterPending) return;

    if (patchPending) {
        const auto text = ReadExactly(Pending(ConfigTools::LastPatchFilename));
        const std::string id = Id();
        if (text && !id.empty() && Utility::CryptographyUtility::MD5(*text) == id) {
            // The preferences were committed: the pending files are the set in force.
            if (RollForward()) Log::Info("Finished storing the configuration patch of an interrupted run");
            return;
        }
    }
    Log::Info("Dropped a configuration patch whose storing was interrupted before it was complete");
    DeletePending();
}

bool StoredPatch::Exists() { return FileUtility::FileExists(ConfigTools::LastPatchFilename, Folder); }

std::optional<std::string> StoredPatch::ReadPatch() { return ReadExactly(ConfigTools::LastPatchFilename); }

std::optional<std::string> StoredPatch::ReadCounterPatch() { return ReadExactly(ConfigTools::LastCounterPatchFilename); }

std::string StoredPatch::Id() { return Engine::PlayerPrefs::GetString(ConfigTools::LastPatchIdKey); }

std::string StoredPatch::ConfigHash() { return Engine::PlayerPrefs::GetString(ConfigTools::PatchedConfigHashKey); }

bool StoredPatch::Store(std::string_view patchText, std::string_view id, std::string_view counterPatchText,
                        std::string_view configHash) {
    if (!Write(Pending(ConfigTools::LastCounterPatchFilename), counterPatchText) ||
        !Write(Pending(ConfigTools::LastPatchFilename), patchText)) {
        Log::Error(std::string(SaveFailure));
        DeletePending();
        return false;
    }
    if (!Commit(id, configHash)) {
        Log::Error(std::string(SaveFailure));
        DeletePending();
        return false;
    }
    // Committed: from here on the new set is in force, and a failed move is finished by the
    // next Recover().
    if (!RollForward()) Log::Error(std::string(SaveFailure));
    return true;
}

void StoredPatch::Discard() {
    if (!Commit("", "")) Log::Error("Could not clear the stored configuration patch's preferences");
    Delete(ConfigTools::LastPatchFilename);
    Delete(ConfigTools::LastCounterPatchFilename);
    DeletePending();
}

}  // namespace Halvoran::Config
