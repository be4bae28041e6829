/*
 * Writes bytes or text to a file, either wholly on the calling thread or with a detached worker
 * finishing the job. Text is copied into bytes and goes through the binary functions, so both
 * kinds meet the same checks. A write resolves its path, passes CanWrite, ensures the parent
 * directory and then takes a FileWriter through Write and Commit. The outcome comes back as a bool
 * or through the callback.
 */
#include "framework/utility/FileUtility.h"

#include <memory>
#include <thread>
#include <utility>

#include "framework/logging/Log.h"
#include "framework/logging/ExceptionText.h"
#include "framework/utility/FileAccess.h"
#include "framework/utility/FileWriter.h"

// FileUtility's writes, the synchronous ones and the asynchronous writer that finishes them on a
// worker thread.
namespace Halvoran::Utility {

using namespace FileAccess;

namespace {

constexpr std::string_view kCannotWriteStreamingAssets = "You can't write to Streaming assets in runtime!";

void LogWriteFailure(const std::string& path, const std::exception_ptr& error) {
    Log::ErrorFormat("Could not write file \"{0}\": {1}", path, ExceptionText(error));
}

// A write error the rule would swallow is still a failed write: the caller hears of it.
bool ReportWriteFailure(const std::string& path, const std::exception_ptr& error) {
    // HandleIoException sees the error first; the log entry and the false are reached only if it
    // returns instead of throwing.
    HandleIoException(error);
    LogWriteFailure(path, error);
    return false;
}

// The checks every write makes before touching the disk; false (with the error logged) when
// the write is refused.
bool CanWrite(const std::string& path, TargetDirectory targetDirectory) {
    if (IsStreaming(targetDirectory)) {
        Log::Error(std::string(kCannotWriteStreamingAssets));
        return false;
    }
    if (!HasFileName(path)) {
        Log::Error(std::string(kNoParentDirectory) + path);
        return false;
    }
    return true;
}

FileUtility::Bytes ToBytes(std::string_view text) { return FileUtility::Bytes(text.begin(), text.end()); }

}  // namespace

bool FileUtility::WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> data,
                                  TargetDirectory targetDirectory) {
    auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!CanWrite(path, targetDirectory)) return false;
    try {
        EnsureParentDirectory(path);
        FileWriter writer(path);
        writer.Write(data);
        writer.Commit();
        return true;
    } catch (...) {
        return ReportWriteFailure(path, std::current_exception());
    }
}

bool FileUtility::WriteTextFile(std::string_view relativePath, std::string_view data, TargetDirectory targetDirectory) {
    return WriteBinaryFile(relativePath, ToBytes(data), targetDirectory);
}

// The checks and the opening of the file happen on the calling thread; the worker only writes the
// bytes and commits. A refused write therefore runs the callback on the calling thread before this
// function returns, while a started one runs it on the worker, so the callback must cope with
// both.
void FileUtility::WriteBinaryFileAsync(std::string_view relativePath, Bytes data, TargetDirectory targetDirectory,
                                       WriteCallback callback) {
    struct Job {
        std::string path;
        Bytes data;
        WriteCallback callback;
        std::unique_ptr<FileWriter> writer;

        void Finish(bool success) {
            if (!callback) return;
            // On the worker, an exception leaving the callback would end the process through
            // std::terminate.
            try {
                callback(success);
            } catch (...) {
                Log::ErrorFormat("Exception in the completion callback of writing \"{0}\":\n{1}", path,
                                 ExceptionText(std::current_exception()));
            }
        }
    };
    auto job = std::make_shared<Job>(Job{GetGlobalPathToFile(relativePath, targetDirectory), std::move(data),
                                         std::move(callback), nullptr});
    if (!CanWrite(job->path, targetDirectory)) {
        job->Finish(false);
        return;
    }
    try {
        EnsureParentDirectory(job->path);
        job->writer = std::make_unique<FileWriter>(job->path);
        // The captured shared_ptr keeps path, data and callback alive after this function has
        // returned. If no thread can be started, std::thread throws and the outer handler takes
        // over.
        std::thread([job] {
            bool success = false;
            try {
                job->writer->Write(job->data);
                job->writer->Commit();
                success = true;
            } catch (...) {
                // Nobody is left to throw to: every failure on this thread is a logged failure.
                LogWriteFailure(job->path, std::current_exception());
            }
            // Removes an uncommitted temporary file before the callback runs, so the callback
            // finds the outcome settled on disk.
            job->writer.reset();
            job->Finish(success);
        }).detach();
    } catch (...) {
        job->writer.reset();
        ReportWriteFailure(job->path, std::current_exception());
        job->Finish(false);
    }
}

void FileUtility::WriteTextFileAsync(std::string_view relativePath, std::string_view data,
                                     TargetDirectory targetDirectory, WriteCallback callback) {
    WriteBinaryFileAsync(relativePath, ToBytes(data), targetDirectory, std::move(callback));
}

}  // namespace Halvoran::Utility
