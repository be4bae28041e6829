/*
 * Builds the configuration from its shipped text plus at most one stored patch, and merges newly
 * received patches into the live one. LoadConfig passes the text from LoadConfigText to
 * LoadConfigFromText, which ends by applying the stored patch. ApplyPatch checks the text,
 * combines the stored counter-patch and the new patch into one change with a list of removals,
 * tests the result, and only then stores and updates. Both paths call StoredPatch::Recover before
 * they look at the stored set, and both use the same PatchCheck steps. The remembered
 * configuration, the digest result and the live source share one static State.
 */
#include "framework/config/ConfigTools.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "framework/logging/Log.h"
#include "framework/config/PatchCheck.h"
#include "framework/config/StoredPatch.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonObjectType.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonProperty.h"
#include "base/text/Format.h"
#include "framework/utility/CryptographyUtility.h"
#include "framework/logging/ExceptionText.h"
#include "framework/utility/FileUtility.h"
#include "framework/diagnostics/Exceptions.h"
#include "platform/engine/Resources.h"

namespace Halvoran::Config {

using Serialization::Json::InvalidJsonFormatException;
using Serialization::Json::Json;
using Serialization::Json::JsonObjectType;
using Serialization::Json::JsonParser;
using Serialization::Json::JsonProperty;
using Utility::FileUtility;

namespace {

// The digest flag stays false until LoadConfigText has read the shipped resource. While the source
// is empty, LiveConfig uses LoadConfig.
struct State {
    std::shared_ptr<Config> lastLoadedConfig;
    bool isConfigFileUnchanged = false;
    ConfigTools::LiveConfigSource liveConfigSource;
};

// Made on first use, so a call from another static initializer finds it ready.
State& Static() {
    static State state;
    return state;
}

// IsJsonNull tests for exactly this text and type. The two must change together, or
// ResolveTakeBacks would take these leaves for real values.
std::shared_ptr<JsonProperty> NullLeaf() { return std::make_shared<JsonProperty>("null", JsonObjectType::Null); }

// The type is compared as well as the text, so a JSON string that reads "null" counts as a value.
// A leaf of another class is not null either.
bool IsJsonNull(const PropertyTree::LeafPtr& leaf) {
    const auto* json = dynamic_cast<const JsonProperty*>(leaf.get());
    return json && json->ObjectType() == JsonObjectType::Null && json->Value() == "null";
}

bool HasEntry(const PropertyTree* tree, const std::string& key) {
    return tree && (tree->Properties().ContainsKey(key) || tree->PropertyTrees().ContainsKey(key));
}

// The pointer is borrowed: it is good only while the tree keeps that entry.
const PropertyTree* SubTree(const PropertyTree* tree, const std::string& key) {
    if (!tree) return nullptr;
    const auto* found = tree->PropertyTrees().Find(key);
    return found ? found->get() : nullptr;
}

// "Core/config.json" without its trailing characters from the set ".json": the resource path.
std::string ResourcePath() {
    // Characters go one at a time from the end: "Core/config.json" loses n, o, s, j and the dot,
    // then stops at g. The base name has to end in a character outside the set to stay whole.
    std::string path(ConfigTools::RelativeConfigPath());
    constexpr std::string_view extensionCharacters = ".json";
    while (!path.empty() && extensionCharacters.find(path.back()) != std::string_view::npos) path.pop_back();
    return path;
}

// A patch applied in part would give a configuration nobody sent: every error of a malformed
// text refuses it whole, also one the error policy only logs (a duplicate key, for one).
PropertyTree::TreePtr ParseWhole(std::string_view text) {
    std::optional<std::string> refused;
    // Errors that the policy does not throw are only seen here, so the subscription must be in
    // place before the parser runs. The first one is kept, as later ones may just follow from it.
    const auto watch = Exceptions::WouldThrow().Subscribe([&](const Exception& error) {
        if (!refused) refused = error.ToString();
    });
    std::size_t end = 0;
    PropertyTree::TreePtr tree;
    try {
        tree = JsonParser::ParseJsonToPropertyTree(text, 0, end);
    } catch (const InvalidJsonFormatException&) {
        throw;
    } catch (const Exception& error) {
        // Other exceptions are turned into the one type that the callers handle as a malformed
        // patch or counter-patch.
        throw InvalidJsonFormatException(error.ToString());
    }
    if (refused) throw InvalidJsonFormatException(*refused);
    if (!tree) throw InvalidJsonFormatException("The text holds no JSON document");
    return tree;
}

}  // namespace

std::shared_ptr<Config> ConfigTools::LoadConfig(bool forceReload) {
    State& state = Static();
    if (state.lastLoadedConfig && !forceReload) return state.lastLoadedConfig;
    // Building the logger may load the configuration through here (its loader reads it).
    Log::Prepare();
    // Checked again because Log::Prepare may have filled the cache; loading once more would
    // replace the object that the logger's loader was given.
    if (state.lastLoadedConfig && !forceReload) return state.lastLoadedConfig;
    // Assigned only after the load succeeded: when the text is malformed, the exception leaves the
    // previously remembered configuration in place.
    state.lastLoadedConfig = LoadConfigFromText(LoadConfigText());
    return state.lastLoadedConfig;
}

// Drops only this reference; whoever still holds the old configuration keeps it alive and
// unchanged.
void ConfigTools::ResetConfigCache() { Static().lastLoadedConfig.reset(); }

std::shared_ptr<Config> ConfigTools::LoadConfigFromText(const std::optional<std::string>& configText) {
    // Without a text the stored patch is not looked at either: the result is a plain empty
    // configuration.
    if (!configText) return std::make_shared<Config>();
    PropertyTree::TreePtr tree;
    try {
        tree = Json::GetPropertyTreeFromJson(*configText);
    } catch (const InvalidJsonFormatException&) {
        Log::Error("Corrupted config file. Check config.json.");
        throw;
    }
    auto config = std::make_shared<Config>(*tree);
    ApplyStoredPatch(*config);
    return config;
}

// The configuration is not changed before the last line, so each early return leaves it as the
// shipped text made it. The cheap tests of digest, text and id come before parsing and the node
// checks.
void ConfigTools::ApplyStoredPatch(Config& config) {
    StoredPatch::Recover();
    if (!StoredPatch::Exists()) return;
    if (GetConfigHash() != StoredPatch::ConfigHash()) {
        Log::Info("The stored configuration patch was made for another shipped configuration; it is deleted");
        StoredPatch::Discard();
        return;
    }
    const auto text = StoredPatch::ReadPatch();
    if (!text) {
        // Unreadable now is not damaged: keep it for the next start.
        Log::Warning("The stored configuration patch could not be read; starting without it");
        return;
    }
    if (text->empty()) return;
    // A patch whose text is not the one its id was made from is incomplete or damaged: applying
    // what is left of it would give a configuration nobody sent.
    if (GetChecksum(*text) != StoredPatch::Id()) {
        Log::Error(
            "The stored configuration patch does not match its id (incomplete or damaged file); it is deleted with "
            "its counter-patch and the shipped configuration is used");
        StoredPatch::Discard();
        return;
    }
    // An older build stored patches without checking them: this one may be what stops every
    // start.
    std::vector<std::string> problems;
    // Runs before the parse, so a text over the size limit is never turned into a tree.
    PatchCheck::CollectTextProblems(*text, problems);
    if (!problems.empty()) {
        DropRefusedStoredPatch(problems);
        return;
    }
    PropertyTree::TreePtr patch;
    try {
        patch = ParseWhole(*text);
    } catch (const InvalidJsonFormatException& error) {
        Log::Error(Text::FormatWith(
            "The stored configuration patch is not valid JSON; it is deleted with its counter-patch and the shipped "
            "configuration is used:\n{0}",
            error.ToString()));
        StoredPatch::Discard();
        return;
    }
    // The next patch takes this one back through its counter-patch: a set whose counter-patch
    // is damaged cannot be taken back, so it is not put in force.
    if (const auto counterText = StoredPatch::ReadCounterPatch(); counterText && !counterText->empty()) {
        // Only whether it parses matters here, so the tree is dropped. On null the set has already
        // been discarded. A counter-patch that is absent or empty does not stop the start;
        // ApplyPatch refuses to merge over such a set later.
        if (!ParseStoredCounterPatch(*counterText)) return;
    }
    PatchCheck::CollectListProblems(*patch, problems);
    // Node checks run only on a patch whose lists passed. There are no removals at this point,
    // since the configuration is fresh and holds no earlier patch to take back.
    if (problems.empty()) PatchCheck::CollectNodeProblems(config, *patch, {}, problems);
    if (!problems.empty()) {
        DropRefusedStoredPatch(problems);
        return;
    }
    config.Update(patch);
}

void ConfigTools::LogRefusedPatch(const std::vector<std::string>& problems) {
    Log::Error(Text::FormatWith(
        "The configuration patch is refused and nothing of it is applied or stored; the configuration stays as it "
        "was: {0}",
        PatchCheck::Describe(problems)));
}

void ConfigTools::DropRefusedStoredPatch(const std::vector<std::string>& problems) {
    Log::Error(Text::FormatWith(
        "The stored configuration patch {0} would not let the application start ({1}); it is deleted with its "
        "counter-patch and the shipped configuration is used",
        StoredPatch::Id(), PatchCheck::Describe(problems)));
    // Comes after the log line, which still reads the id from the stored set.
    StoredPatch::Discard();
}

std::optional<std::string> ConfigTools::LoadShippedText() {
    auto text = Engine::Resources::LoadText(ResourcePath());
    if (!text || text->empty()) return std::nullopt;
    return text;
}

std::optional<std::string> ConfigTools::LoadConfigText(bool checkStreamingAssets) {
    if (checkStreamingAssets) {
        const auto relative = RelativeConfigPath();
        // A text from here returns without a digest check and leaves the unchanged flag as it was.
        // A file that exists but cannot be read falls through to the resource.
        if (FileUtility::FileExists(relative, Utility::TargetDirectory::StreamingAssets)) {
            if (auto text = FileUtility::ReadTextFile(relative, Utility::TargetDirectory::StreamingAssets)) return text;
        }
    }
    auto text = LoadShippedText();
    if (!text) {
        Log::Warning("Local config not found");
        return std::nullopt;
    }
    Static().isConfigFileUnchanged = ValidateHash(*text);
    return text;
}

PropertyTree::TreePtr ConfigTools::LoadShippedTree() {
    const auto text = LoadShippedText();
    // A missing or malformed resource gives null without a log line. ResolveTakeBacks then finds
    // no shipped entries, and keys whose counter-patch value is null are removed.
    if (!text) return nullptr;
    try {
        return Json::GetPropertyTreeFromJson(*text);
    } catch (const InvalidJsonFormatException&) {
        return nullptr;
    }
}

void ConfigTools::LogInvalidPatch(const std::exception_ptr& error) {
    Log::Error(Text::FormatWith("Unable to apply patch. Invalid json format. Details in exception:\n{0}",
                                      Utility::ExceptionText(error)));
}

bool ConfigTools::ApplyPatch(std::string_view patchText, bool permanent) {
    Log::Prepare();
    StoredPatch::Recover();
    const std::string id = GetChecksum(patchText);
    const std::string storedId = StoredPatch::Id();
    // False here means that nothing was merged, not that the patch failed. The comparison is with
    // the stored patch only, so repeating a patch that was not permanent goes through the whole
    // merge again.
    if (!storedId.empty() && storedId == id && StoredPatch::Exists()) {
        Log::Info("New patch is identical to currently applied one");
        return false;
    }

    std::vector<std::string> problems;
    PatchCheck::CollectTextProblems(patchText, problems);
    if (!problems.empty()) {
        LogRefusedPatch(problems);
        return false;
    }

    try {
        const auto patch = ParseWhole(patchText);
        PatchCheck::CollectListProblems(*patch, problems);
        if (!problems.empty()) {
            LogRefusedPatch(problems);
            return false;
        }
        const auto live = LiveConfig();
        const std::string configHash = GetConfigHash();

        PropertyTree::TreePtr counter;
        // A set stored for another shipped configuration is not taken back, because its
        // counter-patch holds values of that other configuration.
        if (StoredPatch::Exists() && StoredPatch::ConfigHash() == configHash) {
            const auto counterText = StoredPatch::ReadCounterPatch();
            // Without the counter-patch the values from before the stored patch are unknown, and a
            // merge would leave parts of both patches in force.
            if (!counterText || counterText->empty()) {
                Log::Error("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
                return false;
            }
            counter = ParseStoredCounterPatch(*counterText);
        }
        // The new counter-patch shares leaf objects with the trees merged below: its text is
        // made first.
        std::string counterText;
        PropertyTree::TreePtr change = patch;
        std::vector<Config::KeyPath> removals;
        if (counter) {
            // Must come before the Update below, while counter still holds only the old values.
            // Say a was 1, the stored patch made it 2 and the new one sets 3: the new
            // counter-patch records 1 from counter, not 2 from the live configuration.
            if (permanent)
                counterText = JsonParser::GetJsonFromPropertyTree(*ThreeWayMerge(*patch, counter.get(), live.get()));
            // The new patch wins where both have a key, and the other keys go back. With a
            // counter-patch of a = 1 and a patch of b = 5, the change sets a to 1 and b to 5.
            counter->Update(patch);
            const auto shipped = LoadShippedTree();
            change = ResolveTakeBacks(*counter, patch.get(), shipped.get(), live.get(), {}, removals);
        } else if (permanent) {
            counterText = JsonParser::GetJsonFromPropertyTree(*ThreeWayMerge(*patch, live.get(), live.get()));
        }

        // Kept only when the configuration it gives can start: a stored patch that cannot is
        // applied again at every start.
        PatchCheck::CollectNodeProblems(*live, *change, removals, problems);
        if (!problems.empty()) {
            LogRefusedPatch(problems);
            return false;
        }
        // Reached only after the checks have passed. A patch that is not permanent leaves the
        // stored set alone, so the next start applies the stored patch again and not this one.
        if (permanent) StoredPatch::Store(patchText, id, counterText, configHash);
        live->Update(change, removals);
        return true;
    } catch (const InvalidJsonFormatException&) {
        LogInvalidPatch(std::current_exception());
    } catch (...) {
        // A malformed patch must not escape into whoever received it (a remote handler's
        // completion, after start-up), whatever it breaks.
        Log::Error(Text::FormatWith("Unable to apply patch. Details in exception:\n{0}",
                                          Utility::ExceptionText(std::current_exception())));
    }
    return false;
}

// Null means that the stored set is already gone. ApplyStoredPatch stops there, while ApplyPatch
// goes on as if no patch had been stored.
PropertyTree::TreePtr ConfigTools::ParseStoredCounterPatch(std::string_view counterText) {
    try {
        return ParseWhole(counterText);
    } catch (const InvalidJsonFormatException& error) {
        // Its set is not covered by the id check; blaming the new patch would block every
        // later one for good.
        Log::Error(Text::FormatWith(
            "The stored configuration patch's counter-patch \"{0}\" is damaged; the stored patch is deleted with it:\n{1}",
            std::string(LastCounterPatchFilename), error.ToString()));
        StoredPatch::Discard();
        return nullptr;
    }
}

bool ConfigTools::IsStoredPatchInForce() {
    StoredPatch::Recover();
    // The digest test matches the one in ApplyStoredPatch, which deletes a set stored for another
    // shipped configuration instead of applying it.
    return StoredPatch::Exists() && StoredPatch::ConfigHash() == GetConfigHash();
}

bool ConfigTools::DropStoredPatch() {
    if (!IsStoredPatchInForce()) return false;
    Log::Error(Text::FormatWith(
        "Start-up failed with the stored configuration patch {0} in force; it is deleted with its counter-patch so "
        "that the next start uses the shipped configuration",
        StoredPatch::Id()));
    StoredPatch::Discard();
    return true;
}

bool ConfigTools::DiscardStoredPatchAfterFailedStart() { return DropStoredPatch(); }

// Only the shape of source matters, not its values. When source sets a and b, firstCheck has a = 1
// and secondCheck has a = 2 and b = 7, the result is a = 1 and b = 7. When ApplyPatch has no
// counter-patch, it passes the live tree for both.
PropertyTree::TreePtr ConfigTools::ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                                 const PropertyTree* secondCheck) {
    auto result = std::make_shared<PropertyTree>();
    for (const auto& [key, subTree] : source.PropertyTrees()) {
        const auto first = firstCheck ? firstCheck->GetPropertyTree(key) : nullptr;
        const auto second = secondCheck ? secondCheck->GetPropertyTree(key) : nullptr;
        // One null stands for the whole object, so taking it back removes the object itself and
        // not just its leaves. The same null results where a plain value stood before;
        // ResolveTakeBacks then looks for the shipped entry.
        if (!first && !second)
            result->AddProperty(key, NullLeaf());
        else
            result->AddPropertyTree(key, ThreeWayMerge(*subTree, first.get(), second.get()));
    }
    for (const auto& [key, leaf] : source.Properties()) {
        // A null recorded in firstCheck counts as found and is passed on. A key that the stored
        // patch had created therefore stays marked as absent, although the live configuration has
        // a value for it.
        if (firstCheck && firstCheck->ContainsPropertyKey(key))
            result->AddProperty(key, firstCheck->GetProperty(key));
        else if (secondCheck && secondCheck->ContainsPropertyKey(key))
            result->AddProperty(key, secondCheck->GetProperty(key));
        else
            result->AddProperty(key, NullLeaf());
    }
    return result;
}

PropertyTree::TreePtr ConfigTools::ResolveTakeBacks(const PropertyTree& merged, const PropertyTree* patch,
                                                    const PropertyTree* shipped, const PropertyTree* live,
                                                    const Config::KeyPath& path,
                                                    std::vector<Config::KeyPath>& removals) {
    auto result = std::make_shared<PropertyTree>();
    // The result is a new tree, so the layout flag has to be carried over from merged at each
    // level.
    result->SetHasSequentialLayout(merged.HasSequentialLayout());
    // Records the full path from the root: at path "audio", the key "volume" gives "audio",
    // "volume". The path is copied because the loops go on using it.
    auto remove = [&](const std::string& key) {
        auto removed = path;
        removed.push_back(key);
        removals.push_back(std::move(removed));
    };
    // A null alone does not mean a take-back: a null that the new patch itself sets is kept as a
    // value. Only a null that comes from the counter-patch reaches the branches below.
    for (const auto& [key, leaf] : merged.Properties()) {
        if (HasEntry(patch, key) || !IsJsonNull(leaf)) {
            // The patch's own leaf where it has one: the merge kept the counter-patch's leaf object,
            // whose JSON type is that of the old value.
            const auto* patchLeaf = patch ? patch->Properties().Find(key) : nullptr;
            const auto& value = patchLeaf ? *patchLeaf : leaf;
            // A value where the stored patch had put an object: the object goes first, as it would
            // not exist when the patch is applied at the next start.
            if (!IsJsonNull(value) && SubTree(live, key) && !SubTree(shipped, key)) remove(key);
            result->AddProperty(key, value);
        } else if (const auto* shippedLeaf = shipped ? shipped->Properties().Find(key) : nullptr) {
            // A merge cannot put a value where the patch left an object: that object goes first.
            if (SubTree(live, key)) remove(key);
            result->AddProperty(key, *shippedLeaf);
        } else if (const auto* shippedTree = shipped ? shipped->PropertyTrees().Find(key) : nullptr) {
            // The stored patch had put a value where the shipped configuration has an object, so
            // the whole shipped sub-tree comes back.
            result->AddPropertyTree(key, *shippedTree);
        } else {
            // Neither the patch nor the shipped configuration has the key. It gets no entry in the
            // result, because a null there would be set as a value and hide the node's default.
            remove(key);
        }
    }
    for (const auto& [key, subTree] : merged.PropertyTrees()) {
        const auto* patchTree = patch ? patch->PropertyTrees().Find(key) : nullptr;
        // A sub-tree the patch brought in whole holds nothing taken back.
        if (patchTree && *patchTree == subTree) {
            result->AddPropertyTree(key, subTree);
            continue;
        }
        auto level = path;
        level.push_back(key);
        // All the trees go down one level together. Where patch, shipped or live has no such
        // sub-tree it becomes null, and the lookups treat null as having no entries.
        result->AddPropertyTree(key, ResolveTakeBacks(*subTree, patchTree ? patchTree->get() : nullptr,
                                                      SubTree(shipped, key), SubTree(live, key), level, removals));
    }
    return result;
}

// The class is found by name at run time, so the framework builds without it. A missing class, a
// field of another kind or a class that cannot be created gives an empty digest, not an error.
std::string ConfigTools::GetConfigHash() {
    const auto* type = Utility::ReflectionUtility::GetType(ConfigHashTypeName);
    if (!type) return {};
    const auto* field = type->FindField(ConfigHashFieldName);
    // The kind test is what makes the cast to std::string in the read callback valid.
    if (!field || field->FieldType().Kind() != Reflection::TypeKind::String || !type->CanCreateInstance()) return {};
    const auto instance = Utility::ReflectionUtility::CreateInstance(type);
    if (!instance) return {};
    std::string hash;
    // The text is copied inside the callback, so the result does not depend on the instance, which
    // goes away on return.
    field->Read(*type, instance.get(), [&](const void* value) { hash = *static_cast<const std::string*>(value); });
    return hash;
}

// The texts are compared exactly, so the build has to write the digest in the same form, letter
// case included, as GetChecksum returns it.
bool ConfigTools::ValidateHash(std::string_view configText) { return GetChecksum(configText) == GetConfigHash(); }

// Serves both as the id of a stored patch and for the digest check. With another algorithm,
// patches already stored would no longer match their ids and would be deleted at the next start.
std::string ConfigTools::GetChecksum(std::string_view data) { return Utility::CryptographyUtility::MD5(data); }

bool ConfigTools::IsConfigFileUnchanged() { return Static().isConfigFileUnchanged; }

void ConfigTools::SetLiveConfigSource(LiveConfigSource source) { Static().liveConfigSource = std::move(source); }

// The source is asked on each call and its result is not put into lastLoadedConfig. Once a source
// is installed, this and LoadConfig can therefore return different objects.
std::shared_ptr<Config> ConfigTools::LiveConfig() {
    State& state = Static();
    if (state.liveConfigSource) {
        if (auto config = state.liveConfigSource()) return config;
    }
    return LoadConfig();
}

}  // namespace Halvoran::Config
