#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

// What the start-up made of the configuration, for the run's report.
struct ConfigurationReport {
    bool loaded = false;
    std::string error;                    // why it could not be loaded
    bool digestMatches = false;           // the shipped text is the one the build was made with
    std::vector<std::string> memberKeys;  // top-level members of the configuration tree
    bool patchApplied = false;
    std::string storedPatchId;            // the id of the patch in force, empty for none
    // The nodes read, each as "key: field = value, ...".
    std::vector<std::string> nodesRead;
};

// Loads the configuration (the shipped text plus the stored remote patch) before anything else
// starts, applies the given patch text permanently when there is one, then the process's
// override (SetConfigurationOverride) to the live configuration only, and reads the framework's
// own nodes from the result.
ConfigurationReport LoadConfiguration(const std::optional<std::string>& patchText);

// What this process puts over the configuration at each load, never stored: the addresses of
// services the driver runs itself (a JSON object shaped like the configuration). Empty for none.
void SetConfigurationOverride(std::string jsonObject);

// The text of a patch file; an error text instead when it cannot be read.
struct PatchFile {
    std::optional<std::string> text;
    std::string error;
};
PatchFile ReadPatchFile(const std::string& path);

}  // namespace App
