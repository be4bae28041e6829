/*
 * Holds two process-wide parameter maps, remote and local, and parses the option text that fills
 * the remote one.
 */
#include "framework/testplugins/TestPluginsParameters.h"

namespace Halvoran::TestPlugins {

namespace {
// Built on the first call, so the map is ready even if another file's static initialisation uses
// it.
TestPluginsParameters::Parameters& Remote() {
    static TestPluginsParameters::Parameters parameters;
    return parameters;
}
TestPluginsParameters::Parameters& Local() {
    static TestPluginsParameters::Parameters parameters;
    return parameters;
}
}  // namespace

void TestPluginsParameters::SetRemoteParameter(std::string key, std::string value) {
    // A repeated key replaces the earlier value, so the last setting wins.
    Remote().insert_or_assign(std::move(key), std::move(value));
}

void TestPluginsParameters::SetLocalParameter(std::string key, std::string value) {
    Local().insert_or_assign(std::move(key), std::move(value));
}

// A reference to the live map: later Set calls and Clear show through it.
const TestPluginsParameters::Parameters& TestPluginsParameters::RemoteParameters() { return Remote(); }
const TestPluginsParameters::Parameters& TestPluginsParameters::LocalParameters() { return Local(); }

void TestPluginsParameters::Clear() {
    Remote().clear();
    Local().clear();
}

std::optional<RemoteParameterOption> ParseRemoteParameter(std::string_view text, std::string& error) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "expected KEY=VALUE, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    if (equals == 0) {
        error = "the parameter name before '=' is empty in '" + std::string(text) + "'";
        return std::nullopt;
    }
    // "A=b=c" splits at position 1 into "A" and "b=c". For "A=" the second part starts at the end
    // of the text, which substr permits, and is empty.
    return RemoteParameterOption{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

}  // namespace Halvoran::TestPlugins
