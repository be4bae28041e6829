#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Server::TitleStorage {

// What the title finds of its database file before it opens it for its rules.
struct DatabaseFinding {
    enum class Kind {
        // Sound, or no file yet (a fresh title).
        Sound,
        // The file can never serve the title as it is: it is kept aside and the title starts afresh.
        Damaged,
        // The file could not be looked at (no access, held by another process): a later call may
        // reach it, so it is left where it is.
        Unreachable,
    };
    Kind kind = Kind::Sound;
    // What is wrong, for the error line: "the file is empty", "the table 'accounts' is missing".
    std::string reason;
};

// Looks at the database file at path before the title's CREATE TABLE IF NOT EXISTS could paper
// over what is gone. Damage is: a file that is empty or no SQLite database; one that fails
// SQLite's quick check; a table of `required` missing, or a table of the schema present without
// a column the schema gives it (schemaSql creates every table the title uses); and rows that
// cannot belong together (accounts but no identity to log in to any of them, an identity of an
// account the file does not hold), which the title's transactions never leave behind. Tables the
// schema has and the file lacks, other than the required ones, are an older title's file, not damage.
DatabaseFinding InspectDatabase(const std::string& path, std::string_view schemaSql,
                                std::span<const std::string_view> required);

}  // namespace Server::TitleStorage
