#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Halvoran::TestPlugins {

// The parameters the stand-in plug-ins service starts with, for the whole process: set from the
// application's command line ("--remote-param KEY=VALUE") or by tests, before the framework
// starts. Each start of the service takes a copy. Main thread only.
class TestPluginsParameters {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    static void SetRemoteParameter(std::string key, std::string value);
    static void SetLocalParameter(std::string key, std::string value);
    static const Parameters& RemoteParameters();
    static const Parameters& LocalParameters();
    static void Clear();
};

// The command-line option that sets one remote parameter; it may be given more than once.
struct RemoteParameterOption {
    static constexpr std::string_view Name = "--remote-param";
    static constexpr std::string_view Usage =
        "--remote-param KEY=VALUE  a remote parameter of the stand-in plug-ins service (repeatable); "
        "CORE_CONFIG_DIFF=<json> patches the configuration once the framework has started";

    std::string key;
    std::string value;
};

// "KEY=VALUE": the key is the text before the first "=", the value all after it (it may hold
// "=" and may be empty). Without "=" or with an empty key: none, and error says why.
std::optional<RemoteParameterOption> ParseRemoteParameter(std::string_view text, std::string& error);

}  // namespace Halvoran::TestPlugins
