/*
 * Builds the live configuration in layers, the loaded text first, then an optional patch, then an
 * override kept in memory, and reports what came of each. The override text sits in a
 * function-local static shared by its setter and the load, so it has to be set before the load
 * that is to see it. When loading fails the report carries the error and its other fields keep
 * their defaults.
 */
#include "app/ConfigurationStartup.h"

#include <fstream>
#include <iterator>

#include "framework/config/ConfigTools.h"
#include "framework/config/DiagnosticsConfig.h"
#include "base/text/Format.h"
#include "framework/serialization/json/JsonParser.h"
#include "platform/engine/PlayerPrefs.h"

namespace App {

using Halvoran::Config::ConfigTools;

namespace {

std::string& ConfigurationOverride() {
    static std::string text;
    return text;
}

}  // namespace

void SetConfigurationOverride(std::string jsonObject) { ConfigurationOverride() = std::move(jsonObject); }

ConfigurationReport LoadConfiguration(const std::optional<std::string>& patchText) {
    ConfigurationReport report;
    std::shared_ptr<Halvoran::Config::Config> config;
    try {
        config = ConfigTools::LoadConfig();
    } catch (const Halvoran::Exception& error) {
        report.error = error.ToString();
        return report;
    }
    report.loaded = true;
    report.digestMatches = ConfigTools::IsConfigFileUnchanged();
    if (patchText) {
        report.patchApplied = ConfigTools::ApplyPatch(*patchText, true);
    }
    if (const std::string& override = ConfigurationOverride(); !override.empty()) {
        std::size_t end = 0;
        config->Update(Halvoran::Serialization::Json::JsonParser::ParseJsonToPropertyTree(override, 0, end));
    }
    report.storedPatchId = Engine::PlayerPrefs::GetString(ConfigTools::LastPatchIdKey);

    // Plain values are listed first and nested trees after them, so memberKeys need not follow the
    // order of the configuration text.
    for (const auto& entry : config->Properties()) report.memberKeys.push_back(entry.first);
    for (const auto& entry : config->PropertyTrees()) report.memberKeys.push_back(entry.first);

    using Halvoran::Config::DiagnosticsConfig;
    // A configuration without this node leaves nodesRead empty, which is no error.
    if (auto diagnostics = config->GetConfigNode<DiagnosticsConfig>(DiagnosticsConfig::NodeKey)) {
        report.nodesRead.push_back(Halvoran::Text::FormatWith("{0}: throwExceptions = {1}", diagnostics->Key(),
                                                              diagnostics->throwExceptions));
    }
    return report;
}

PatchFile ReadPatchFile(const std::string& path) {
    // Binary mode keeps the line endings as they are in the file. An empty file gives an empty
    // text, which still counts as a patch text, unlike nullopt.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return {std::nullopt, "cannot read the patch file '" + path + "'"};
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) return {std::nullopt, "cannot read the patch file '" + path + "'"};
    return {std::move(text), {}};
}

}  // namespace App
