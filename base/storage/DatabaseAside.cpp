/*
 * Moves the database first and its journals after it, so that a failed rename returns before any
 * journal is touched and leaves the set together.
 */
#include "base/storage/DatabaseAside.h"

#include <filesystem>
#include <system_error>

namespace Halvoran::Storage {

std::string MoveDatabaseAside(const std::string& path, const std::function<std::string(int attempt)>& asideName) {
    constexpr int Attempts = 1000;
    std::error_code error;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        const std::string aside = asideName(attempt);
        // symlink_status does not follow links, so a name held by a dangling link counts as taken.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(path, aside, error);
        if (error) return {};
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::error_code journal;
            if (std::filesystem::exists(path + suffix, journal)) std::filesystem::rename(path + suffix, aside + suffix, journal);
            // A journal that stays behind must not reach the new file.
            if (journal) std::filesystem::remove(path + suffix, journal);
        }
        return aside;
    }
    // Reached when all 1000 names are taken; a failed rename has already returned above.
    return {};
}

}  // namespace Halvoran::Storage
