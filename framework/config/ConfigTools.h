#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/Config.h"
#include "framework/properties/PropertyTree.h"
#include "framework/utility/TargetDirectory.h"

namespace Halvoran::Config {

// Loads the application configuration and patches it.
//
// The configuration is the JSON text shipped as the resource "Core/config"; the build compiles
// that text's MD5 digest into the class "Halvoran.Data.Config.ConfigHash" (field "HashValue"),
// so a changed or damaged resource shows as IsConfigFileUnchanged() == false. On top of it the
// last permanent remote patch is applied again at every start, as long as it was stored for the
// same shipped configuration; after an update that shipped another configuration it is deleted.
//
// A permanent patch is stored with its counter-patch: for every key of the patch, the value the
// configuration had before any patch (JSON null where the key did not exist). A later patch
// first takes back the stored one through its counter-patch and then applies itself, so at most
// one patch is in force at any time. Taking back gives keys that had no value before the patch
// no value again (they are removed, so the nodes' defaults apply), and restores the shipped
// entry where a patch had replaced an object by a value or the reverse.
//
// The stored patch is four items kept in agreement: the files "lastPatch.json" and
// "lastCounterPatch.json" in the persistent-data folder and the preferences "Core_LastPatchId"
// (MD5 of the patch text) and "Core_PatchedConfigHash" (the build digest it was stored for). A
// new set is first written beside the files (".pending"), then committed by saving both
// preferences in one preference-store transaction, then moved into place; whatever is found
// after an interruption is rolled forward or back on the next use, and a stored patch whose
// text does not match its id, or is not valid JSON, is discarded with its counter-patch (start-up
// goes on with the shipped configuration).
//
// Main thread only.
class ConfigTools {
public:
    static constexpr std::string_view LastPatchFilename = "lastPatch.json";
    static constexpr std::string_view LastCounterPatchFilename = "lastCounterPatch.json";
    static constexpr std::string_view PatchedConfigHashKey = "Core_PatchedConfigHash";
    static constexpr std::string_view LastPatchIdKey = "Core_LastPatchId";
    static constexpr Utility::TargetDirectory ConfigTargetDirectory = Utility::TargetDirectory::PersistentDataPath;
    static std::string_view RelativeConfigPath() { return "Core/config.json"; }

    // The class the build provides, and its field holding the digest.
    static constexpr std::string_view ConfigHashTypeName = "Halvoran.Data.Config.ConfigHash";
    static constexpr std::string_view ConfigHashFieldName = "HashValue";

    // The configuration loaded last, or a fresh load (shipped text plus stored patch) when there
    // is none or forceReload is set; the fresh one is remembered. A malformed shipped text logs
    // "Corrupted config file. Check config.json." and throws InvalidJsonFormatException.
    static std::shared_ptr<Config> LoadConfig(bool forceReload = false);
    // The next LoadConfig reads everything again.
    static void ResetConfigCache();

    // A configuration from a text (none gives an empty configuration) with the stored patch
    // applied, without touching the remembered one. (The platform's name is an overload of
    // LoadConfig; a text argument would convert to bool there, hence its own name.)
    static std::shared_ptr<Config> LoadConfigFromText(const std::optional<std::string>& configText);
    // The shipped configuration text: with checkStreamingAssets, the streaming-assets file
    // "Core/config.json" when it can be read (no digest check); otherwise the resource
    // "Core/config", checked against the build digest. None (with the warning "Local config not
    // found") when the resource is missing or empty.
    static std::optional<std::string> LoadConfigText(bool checkStreamingAssets = false);

    // Merges a remote patch into the live configuration (taking back the stored patch first);
    // a permanent patch is also stored, to be applied again at the next start. Failures are
    // logged; the live configuration is patched also when storing fails. A malformed patch is
    // refused whole, whatever the error policy. So is a patch whose result would not start
    // (PatchCheck: a text over 256 KiB, a list over 10,000 entries, a node it reaches that has
    // problems once patched): one error line names the problems, and nothing changes, live or
    // stored. True when the patch was merged.
    //
    // The stored patch goes through the same checks when LoadConfig applies it again (an older
    // build stored patches unchecked); one that fails is deleted with its counter-patch, with
    // one error line, and the shipped configuration is used.
    static bool ApplyPatch(std::string_view patchText, bool permanent);

    // Whether a stored patch is in force: one is stored for this shipped configuration, so the
    // next LoadConfig applies it.
    static bool IsStoredPatchInForce();
    // For a start that failed with a stored patch in force: the patch may be what broke it, and
    // remote patches only arrive after a successful start, so it would stay in force for good.
    // The stored set is deleted, with one error line; LoadConfig(true) then gives the shipped
    // configuration, on which the start can be tried again in the same process. False (and
    // nothing logged) when no stored patch was in force.
    static bool DropStoredPatch();
    // The start-up engine's name for DropStoredPatch, called when its initialization failed.
    static bool DiscardStoredPatchAfterFailedStart();

    // Whether the shipped text matched the build digest when it was last read.
    static bool IsConfigFileUnchanged();
    static bool IsHashValid() { return IsConfigFileUnchanged(); }

    // The configuration that ApplyPatch patches. By default it is the one LoadConfig handed out
    // last (loaded now when there is none). The framework facade, which owns the configuration
    // once the framework has started, installs its own source here; an empty source restores
    // the default. A source that gives none falls back to the default as well.
    using LiveConfigSource = std::function<std::shared_ptr<Config>()>;
    static void SetLiveConfigSource(LiveConfigSource source);
    static std::shared_ptr<Config> LiveConfig();

    // The build digest of the shipped configuration; empty when the build has none.
    static std::string GetConfigHash();

private:
    using TreePtr = PropertyTree::TreePtr;

    // A tree with the keys of source, whose values come from firstCheck, else secondCheck, else
    // are the JSON null: the values the configuration had before the patch with that shape.
    static TreePtr ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                 const PropertyTree* secondCheck);
    // The stored patch taken back and the new one applied: merged holds the old counter-patch
    // with the new patch merged in. Entries that the counter-patch sets to null (and the new patch
    // does not set) get the shipped entry back, or, when the shipped configuration had none, are
    // collected in removals instead of being set to null. live is the same level of the live
    // configuration.
    static TreePtr ResolveTakeBacks(const PropertyTree& merged, const PropertyTree* patch, const PropertyTree* shipped,
                                    const PropertyTree* live, const Config::KeyPath& path,
                                    std::vector<Config::KeyPath>& removals);
    static bool ValidateHash(std::string_view configText);
    static std::string GetChecksum(std::string_view data);
    // The shipped resource's text, without the digest check.
    static std::optional<std::string> LoadShippedText();
    static TreePtr LoadShippedTree();
    static void ApplyStoredPatch(Config& config);
    static void LogInvalidPatch(const std::exception_ptr& error);
    static void LogRefusedPatch(const std::vector<std::string>& problems);
    static void DropRefusedStoredPatch(const std::vector<std::string>& problems);
    // The stored counter-patch as a tree; none, with the stored set discarded, when it is damaged.
    static PropertyTree::TreePtr ParseStoredCounterPatch(std::string_view counterText);
};

}  // namespace Halvoran::Config
