#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvoran::Config {

// The permanent patch kept on the device for ConfigTools: the files "lastPatch.json" and
// "lastCounterPatch.json" in the persistent-data folder and the preferences "Core_LastPatchId"
// and "Core_PatchedConfigHash". The four always belong to one set, also when a write fails or
// the process dies half-way:
//   1. the new files are written beside the old ones, with the suffix ".pending";
//   2. both preferences are saved in one preference-store transaction: the commit point;
//   3. the pending files are renamed over the old ones (counter-patch first).
// Recover() finds out which step was reached: a pending patch whose MD5 is the stored id was
// committed and is moved into place, anything else pending is deleted. Main thread only.
class StoredPatch {
public:
    static constexpr std::string_view PendingSuffix = ".pending";

    static void Recover();

    // Whether "lastPatch.json" exists.
    static bool Exists();
    // The files' bytes exactly as stored; none when the file is missing or cannot be read.
    static std::optional<std::string> ReadPatch();
    static std::optional<std::string> ReadCounterPatch();
    // The preferences; empty when missing.
    static std::string Id();
    static std::string ConfigHash();

    // Replaces the set. False when it could not be stored (the error "Could not save patch on
    // the disk because of I/O Exception" is logged): the previous set then stays in force.
    static bool Store(std::string_view patchText, std::string_view id, std::string_view counterPatchText,
                      std::string_view configHash);
    // Empties both preferences (committed at once), then deletes the files.
    static void Discard();
};

}  // namespace Halvoran::Config
